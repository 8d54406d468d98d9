// Demo files: one drive, as the game took it from outside itself, so that it can be played back
// frame for frame. Little-endian throughout, written field by field (never a record's bytes):
//
//  offset  size  field
//       0     8  magic: "CABDEMO" and the byte 0x1A
//       8     2  format version (1)
//      10    16  the recording program's version, text padded with zero bytes (informational)
//      26     4  CRC-32 of every byte from offset 30 to the end of the file
//      30     4  length of the whole file in bytes
//      34     4  frame count: the polls of the controls, the pause menu's included
//      38     4  the score at the last frame
//      42     8  the state hash at the last frame
//      50     1  sound device: 1 FM synthesizer, 2 PC speaker
//      51     1  screen: 1 for 320x200, 2 for 640x480
//      52     6  options, each -1 (on) or 0: music, game stats, low detail, daytime, weather,
//                simplified controls
//      58     4  gamma (float32)
//      62     1  the music playing when the drive began (0: none, 1-7)
//      63     4  the slots held when the drive began (bit s - 1 for slot s)
//      67     8  the clock when the drive began, in ticks of 1/1024 s: the first reading's base
//      75  1028  the random table the city was built from: 256 float32 entries, int32 cursor
//    1103  1028  the random table when the drive began
//    2131     8  the general generator's seed (the bits of the double it was seeded from)
//    2139     8  the general generator's draws since that seed
//    2147   135  the session when the drive began: SessionState's fields in their declared order,
//                each at its own size (int8, int32, float32, uint64 for frameCounter), CarState's
//                in the middle where it stands; the pickups, the windshield drops and the message
//                text are left out, since every drive's set-up rewrites them
//    2282     -  the readings, to the end of the file (see demo_tape.cpp for their encoding)
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"

inline constexpr uint16_t demoFormatVersion = 1;

// What shapes the drive besides its readings: the answers and settings it was driven with and
// the records as they stood when it began.
struct DemoStart {
    int32_t device = 1; // 1 FM synthesizer, 2 PC speaker
    int32_t screen = 1; // 1 for 320x200, 2 for 640x480
    int8_t musicOn = 0;
    int8_t showGameStats = 0;
    int8_t lowDetail = 0;
    int8_t daytime = 0;
    int8_t weather = 0;
    int8_t simplifiedControls = 0;
    float gamma = 1.0f;
    int32_t musicTrack = 0;
    uint32_t keysHeld = 0;
    int64_t startTicks = 0;
    RandomTable cityTable;
    RandomTable table;
    uint64_t generalSeed = 0;
    uint64_t generalDraws = 0;
    SessionState session;
};

// The options a demo carries, each as the settings and the demo's start name it.
inline constexpr std::array<std::pair<int8_t Settings::*, int8_t DemoStart::*>, 6> demoOptionFields = {{
    {&Settings::musicOn, &DemoStart::musicOn},
    {&Settings::showGameStats, &DemoStart::showGameStats},
    {&Settings::lowDetail, &DemoStart::lowDetail},
    {&Settings::daytime, &DemoStart::daytime},
    {&Settings::weather, &DemoStart::weather},
    {&Settings::simplifiedControls, &DemoStart::simplifiedControls},
}};

struct Demo {
    std::string programVersion; // at most 16 bytes are kept
    uint32_t frames = 0;
    int32_t finalScore = 0;
    uint64_t finalState = 0;
    DemoStart start;
    std::vector<uint8_t> readings;
};

// The file's bytes.
std::vector<uint8_t> encodeDemo(const Demo& demo);
// Reads a demo's bytes; "" when they are a demo this program can play, else the reason, one line
// without the file's name ("not a demo", "damaged (checksum)", "truncated at frame 12 of 300", ...).
std::string decodeDemo(const uint8_t* data, size_t length, Demo& demo);
// Where the program version stands in the file, for whoever compares two demos byte for byte.
inline constexpr size_t demoVersionOffset = 10;
inline constexpr size_t demoVersionSize = 16;
