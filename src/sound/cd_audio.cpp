/*
 * Builds CD-ROM device requests as raw bytes and passes them to the real-mode extension through
 * the shared transfer area. The builders fill in a request, cdSendRequest copies it over, raises
 * the interrupt and copies the result back, and cdIoctl wraps that with a second copy for the
 * control block. Detection has to succeed first, because it stores the drive number that the other
 * calls send.
 */
#include "sound/cd_audio.h"

#include <string>
#include "platform/console.h"
#include "platform/machine.h"

namespace {

// Keeps the control block clear of the request, which starts at 0 and is at most 26 bytes long, so
// both fit in the transfer area at once.
constexpr int32_t controlBlockOffset = 50;

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void putWord(CdRequest& request, int32_t at, uint16_t value) {
    request.bytes[at] = static_cast<uint8_t>(value & 0xFF);
    request.bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void putLong(CdRequest& request, int32_t at, uint32_t value) {
    putWord(request, at, static_cast<uint16_t>(value & 0xFFFF));
    putWord(request, at + 2, static_cast<uint16_t>(value >> 16));
}

} // namespace

CdRequest cdIoctlRequest(int32_t command, size_t controlBlockSize) {
    CdRequest request;
    request.bytes[0] = 26;
    request.bytes[2] = static_cast<uint8_t>(command);
    request.bytes[13] = 0;
    // The driver follows this real-mode address, offset before segment, so it must point at the
    // copy in the transfer area and not at the program's own block.
    putWord(request, 14, static_cast<uint16_t>(transferOffset() + controlBlockOffset));
    putWord(request, 16, transferSegment());
    putWord(request, 18, static_cast<uint16_t>(controlBlockSize));
    return request;
}

CdRequest cdPlayRequest(int32_t startSector, int32_t sectorCount) {
    CdRequest request;
    request.bytes[0] = 22;
    request.bytes[2] = 132;
    request.bytes[13] = 0; // High Sierra sector numbers
    putLong(request, 14, static_cast<uint32_t>(startSector));
    putLong(request, 18, static_cast<uint32_t>(sectorCount));
    return request;
}

CdRequest cdSimpleRequest(uint8_t command) {
    CdRequest request;
    request.bytes[0] = 13;
    request.bytes[2] = command;
    return request;
}

void cdSendRequest(int32_t drive, CdRequest& request) {
    // Byte 0 holds the request's own length; it is capped at the array size so that neither copy
    // runs past the buffer.
    const size_t length = request.bytes[0] <= request.bytes.size() ? request.bytes[0] : request.bytes.size();
    copyToTransfer(0, request.bytes.data(), length);
    RealModeRegisters registers;
    registers.eax = 0x1510;
    registers.ecx = static_cast<uint32_t>(drive);
    registers.es = transferSegment();
    registers.ebx = transferOffset();
    realModeInterrupt(0x2F, registers);
    copyFromTransfer(0, request.bytes.data(), length);
}

// The caller fills the control block first: its leading byte selects the function. The block is
// copied in before the call and out after it, so an input command leaves its answer there.
void cdIoctl(CdDrive& cd, int32_t command) {
    CdRequest request = cdIoctlRequest(command, cd.controlBlock.size());
    copyToTransfer(controlBlockOffset, cd.controlBlock.data(), cd.controlBlock.size());
    cdSendRequest(cd.drive, request);
    copyFromTransfer(controlBlockOffset, cd.controlBlock.data(), cd.controlBlock.size());
}

bool cdDetect(CdDrive& cd) {
    consoleGotoRowCol(3, 1);
    consoleSetColour(7, 0);
    RealModeRegisters registers;
    registers.eax = 0x1500;
    registers.ebx = 0;
    realModeInterrupt(0x2F, registers);
    // Both must hold: the signature in AX and a nonzero CX, whose low word then becomes the drive
    // number. A value of 3 is printed as D:.
    const bool found = (registers.eax & 0xFFFF) == 0x15FF && (registers.ecx & 0xFFFF) != 0;
    if (!found) {
        consolePrint("CD-ROM not found", true);
        return false;
    }
    cd.drive = static_cast<int32_t>(registers.ecx & 0xFFFF);
    cd.controlBlock.fill(0);
    cd.controlBlock[0] = 2; // reset drive
    cdIoctl(cd, 12);
    consolePrint("CD-ROM drive found as " + std::string(1, static_cast<char>('A' + cd.drive)) + ":", true);
    return true;
}

int32_t cdTrackStart(CdDrive& cd, int32_t track) {
    cd.controlBlock.fill(0);
    cd.controlBlock[0] = 11; // audio track info
    cd.controlBlock[1] = static_cast<uint8_t>(track);
    cdIoctl(cd, 3);
    const int32_t frame = cd.controlBlock[2];
    const int32_t second = cd.controlBlock[3];
    const int32_t minute = cd.controlBlock[4];
    // A second has 75 frames and a minute 4500; the 150 taken off is the two-second offset at
    // which sector 0 lies. 3:10 and 20 frames give 13500 + 750 + 20 - 150 = 14120.
    return minute * 4500 + second * 75 + frame - 150;
}

void cdPlay(const CdDrive& cd, int32_t startSector, int32_t sectorCount) {
    CdRequest request = cdPlayRequest(startSector, sectorCount);
    cdSendRequest(cd.drive, request);
}

void cdStop(const CdDrive& cd) {
    CdRequest request = cdSimpleRequest(133);
    cdSendRequest(cd.drive, request);
}

void cdResume(const CdDrive& cd) {
    CdRequest request = cdSimpleRequest(136);
    cdSendRequest(cd.drive, request);
}
