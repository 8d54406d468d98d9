// CD audio through the CD-ROM extension of int 2Fh (functions 1500h and 1510h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The device request header and the requests built on it; bytes beyond the length stay 0.
struct CdRequest {
    std::array<uint8_t, 26> bytes{};
};

// The drive the detection found and the control block its IOCTL requests exchange.
struct CdDrive {
    int32_t drive = 0;                      // 0 = A:; meaningful only after the detection found one
    std::array<uint8_t, 20> controlBlock{}; // the 20-byte control block
};

// Looks for a drive, resets it and prints the finding at the cursor; true when one was found.
bool cdDetect(CdDrive& cd);
// Hands one request to the extension through the transfer area and copies it back.
void cdSendRequest(int32_t drive, CdRequest& request);
// IOCTL input (3) or output (12) of the control block.
void cdIoctl(CdDrive& cd, int32_t command);
// First sector of a track, from its table-of-contents entry.
int32_t cdTrackStart(CdDrive& cd, int32_t track);
// Plays count sectors from start.
void cdPlay(const CdDrive& cd, int32_t startSector, int32_t sectorCount);
// Pauses the audio.
void cdStop(const CdDrive& cd);
// Continues paused audio where it stopped.
void cdResume(const CdDrive& cd);

// Request builders, shared with the tests.
CdRequest cdIoctlRequest(int32_t command, size_t controlBlockSize = 20);
CdRequest cdPlayRequest(int32_t startSector, int32_t sectorCount);
CdRequest cdSimpleRequest(uint8_t command);
