// CD audio through the CD-ROM extension of int 2Fh (functions 1500h and 1510h).
#pragma once
#include <array>
#include <cstdint>

// The device request header and the requests built on it; bytes beyond the length stay 0.
struct CdRequest {
    std::array<uint8_t, 26> bytes{};
};

// Drive found by the detection (0 = A:); meaningful only after it found one.
extern int32_t cdDrive;
// The 20-byte control block exchanged by the IOCTL requests.
extern std::array<uint8_t, 20> cdControlBlock;

// Looks for a drive, resets it and prints the finding at the cursor; true when one was found.
bool cdDetect();
// Hands one request to the extension through the transfer area and copies it back.
void cdSendRequest(int32_t drive, CdRequest& request);
// IOCTL input (3) or output (12) of the control block.
void cdIoctl(int32_t drive, int32_t command);
// First sector of a track, from its table-of-contents entry.
int32_t cdTrackStart(int32_t track);
// Plays count sectors from start.
void cdPlay(int32_t startSector, int32_t sectorCount);
// Pauses the audio.
void cdStop();
// Continues paused audio where it stopped.
void cdResume();

// Request builders, shared with the tests.
CdRequest cdIoctlRequest(int32_t command);
CdRequest cdPlayRequest(int32_t startSector, int32_t sectorCount);
CdRequest cdSimpleRequest(uint8_t command);
