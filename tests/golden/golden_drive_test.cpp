// Whole drives from the start-up questions to the exit screen, the player's keys given by time:
// an arcade drive at 320x200 by night in the rain, and a career drive at 640x480 by day. Every
// 60th presented picture is hashed with the cab's pose at that moment, so any change to what the
// game draws or how the cab moves shows here. GOLDEN_PRINT=1 prints the hashes a run makes,
// GOLDEN_SHOTS=DIR keeps the hashed pictures and GOLDEN_TRACE=FILE writes every present's pose.
// Each run starts the game afresh in a process of its own, as the test command runs every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <memory>
#include "garage/save_slot.h"
#include "platform/headless/headless.h"
#include "settings/private_folder.h"
#include "shell/startup.h"

namespace {

constexpr int32_t keyOne = 2, keyTwo = 3, keyEsc = 1, keyEnter = 28, keyS = 31, keyR = 19, keyW = 17;
constexpr int32_t keyH = 35, keyZ = 44, keyTab = 15, keySpace = 57, keyShift = 42, keyF3 = 61, keyF4 = 62;
constexpr int32_t keyUp = 72, keyDown = 80, keyLeft = 75, keyRight = 77;

// The game's records, made here so that the cab's pose can be watched as the game runs.
std::unique_ptr<Game> game;

// The pose the drive has reached; the only line that knows where the game keeps its cab.
const Pose& drivenCab() { return game->drive.cab; }

uint64_t mix(uint64_t hash, const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t pictureAndPoseHash() {
    const headless::Frame& frame = headless::lastFrame();
    uint64_t hash = 1469598103934665603ull;
    hash = mix(hash, frame.pixels.data(), frame.pixels.size());
    hash = mix(hash, frame.palette.data(), frame.palette.size());
    const Pose& pose = drivenCab();
    const float fields[] = {pose.x, pose.y, pose.angle, pose.vx, pose.vy, pose.turnRate};
    return mix(hash, fields, sizeof fields);
}

// The keys of one run, at virtual times.
struct Timeline {
    double at = 0.0;
    void tap(int32_t scancode, double gapAfter = 0.5, double hold = 0.1) {
        headless::tapKeyAt(at, scancode, hold);
        at += gapAfter;
    }
    // Holds the key for `seconds`, then waits `gapAfter`.
    void hold(int32_t scancode, double seconds, double gapAfter = 0.0) {
        headless::tapKeyAt(at, scancode, seconds);
        at += seconds + gapAfter;
    }
    // Two keys held together from now.
    void holdBoth(int32_t a, int32_t b, double seconds) {
        headless::tapKeyAt(at, a, seconds);
        headless::tapKeyAt(at, b, seconds);
        at += seconds;
    }
};

struct GameRun {
    std::vector<uint64_t> hashes;
    int32_t exitCode = -1;
    uint64_t presents = 0;
};

GameRun runGame(double limit) {
    headless::setToday(1, 4, 2027);
    headless::setFreeMemoryBytes(64ull << 20);
    headless::setTimeLimit(limit);
    GameRun run;
    headless::setPresentHook([&run] {
        // Every present's pose and hash, to find where two builds part ways.
        if (const char* trace = std::getenv("GOLDEN_TRACE")) {
            static FILE* out = std::fopen(trace, "w");
            const Pose& pose = drivenCab();
            std::fprintf(out,
                         "%llu %a %a %a %a %a %016llx\n",
                         static_cast<unsigned long long>(headless::presentCount()),
                         pose.x,
                         pose.y,
                         pose.angle,
                         pose.vx,
                         pose.vy,
                         static_cast<unsigned long long>(pictureAndPoseHash()));
            std::fflush(out);
        }
        if (headless::presentCount() % 60 != 0) return;
        run.hashes.push_back(pictureAndPoseHash());
        if (const char* folder = std::getenv("GOLDEN_SHOTS")) {
            const headless::Frame& frame = headless::lastFrame();
            const std::string name = std::string(folder) + "/" + std::to_string(frame.number) + ".png";
            headless::writePng(name, headless::frameRgb(frame), frame.width, frame.height);
        }
    });
    char program[] = "cabrolix";
    char* argv[] = {program, nullptr};
    game = makeGame();
    try {
        gameMain(1, argv, *game);
    } catch (const headless::ProgramExit& exit) {
        run.exitCode = exit.code;
    }
    run.presents = headless::presentCount();
    headless::setPresentHook({});
    game.reset();
    return run;
}

void expectHashes(const char* name, const GameRun& run, const std::vector<uint64_t>& expected) {
    if (std::getenv("GOLDEN_PRINT") != nullptr) {
        std::printf("%s: %llu presents\n", name, static_cast<unsigned long long>(run.presents));
        for (size_t i = 0; i < run.hashes.size(); ++i) {
            std::printf("0x%016llxull,%s", static_cast<unsigned long long>(run.hashes[i]), i % 4 == 3 ? "\n" : " ");
        }
        std::printf("\n");
    }
    ASSERT_EQ(run.hashes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.hashes[i], expected[i]) << name << ": present " << 60 * (i + 1);
    }
}

// The driving keys of both runs: engine, away, a bend each way, the wipers, the minimap's zoom,
// the map view, the handbrake, reverse, smooth movement, the overlay and the detail switch.
void drive(Timeline& keys) {
    keys.tap(keyS, 0.5);
    keys.hold(keyUp, 3.0);
    keys.holdBoth(keyUp, keyLeft, 0.8);
    keys.hold(keyUp, 1.5);
    keys.tap(keyW, 0.3);
    keys.holdBoth(keyUp, keyRight, 1.2);
    keys.tap(keyZ, 0.3);
    keys.tap(keyTab, 1.0);
    keys.tap(keyTab, 0.3);
    keys.hold(keySpace, 0.6);
    keys.hold(keyDown, 1.5, 0.3);
    keys.tap(keyR, 0.3);
    keys.holdBoth(keyUp, keyLeft, 1.0);
    keys.tap(keyR, 0.3);
    keys.tap(keyF3, 0.5);
    keys.holdBoth(keyShift, keyUp, 1.5);
    keys.tap(keyF4, 0.5);
    keys.holdBoth(keyUp, keyRight, 0.8);
    keys.tap(keyH, 0.3);
    keys.hold(keyUp, 2.0);
    keys.tap(keyF4, 0.3);
    keys.tap(keyF3, 0.3);
}

TEST(GoldenDrive, ArcadeAt320ByNightInTheRain) {
    headless::reset();
    Timeline keys;
    keys.at = 0.5;
    keys.tap(keyOne, 0.5);   // the FM synthesizer
    keys.tap(keyOne, 9.0);   // 320x200; then the opening animation
    keys.tap(keyEnter);      // "arcade mode"
    keys.tap(keyEnter, 6.0); // "play 2 min.": cover, the city, the reveal
    drive(keys);
    keys.tap(keyEsc, 2.0);   // the pause menu
    keys.tap(keyEsc, 3.0);   // "end game"
    keys.tap(keyEnter, 4.0); // past the score screen
    keys.tap(keyEsc, 1.0);   // the main menu's way back: the exit screen
    const GameRun run = runGame(keys.at + 60.0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(headless::scriptDone());
    expectHashes(
        "arcade", run, {0x9651b36cad60a5ffull, 0xbc6bc5f544d02191ull, 0x10821d92c9a0a3c8ull, 0xe863305d58ed0f28ull,
                        0xaa5f96977e540ea8ull, 0x675633d6226b59b8ull, 0xe56b9406304c8b78ull, 0x3f44df7c04c30e3dull,
                        0x5fdd9025461a7b22ull, 0xb799b7e5d2508353ull, 0x2e6b77cfec8a8dbfull, 0xa0b7e7e8839c1f4eull,
                        0xccf7d0769357511eull, 0xc7db12074dfad1a9ull, 0x3da55e8836b14ca8ull, 0xd459553669b27618ull,
                        0x621ee30db7698a7dull, 0x7edf98502ece1d5aull, 0x9420adf3c07b4b65ull, 0x8450170896fc7ab4ull,
                        0x7cd2e70d363b7cc5ull, 0xe24a07cb8cbf3559ull, 0x47f20f09c4a2b9e4ull, 0x9ed770706473c548ull,
                        0x2ba588c33c0c022bull, 0xdf0451fa3186f5f6ull, 0xb5781f856131eea8ull, 0x3a85c49eacd75d3full,
                        0x12c64b39d79a6362ull, 0x12c64b39d79a6362ull, 0xe85204555c6a584aull, 0xfec6b289627eac1cull,
                        0x9f7a6166e6be3f6bull, 0x87a254350d90b73full});
}

TEST(GoldenDrive, CareerAt640ByDay) {
    std::remove(slotFileName(1).c_str());
    headless::reset();
    Timeline keys;
    keys.at = 0.5;
    keys.tap(keyTwo, 0.5); // the PC speaker
    keys.tap(keyTwo, 9.0); // 640x480; then the opening animation
    // "options": the time of day flipped to day, then back.
    keys.tap(keyDown);
    keys.tap(keyDown);
    keys.tap(keyEnter, 6.0);
    keys.tap(keyDown);
    keys.tap(keyDown);
    keys.tap(keyDown);
    keys.tap(keyEnter);
    keys.tap(keyEsc, 6.0);
    // "career mode", "save 1", then "Go to work" in the garage.
    keys.tap(keyDown);
    keys.tap(keyEnter, 5.0);
    keys.tap(keyEnter, 6.0);
    keys.tap(keyEnter, 8.0);
    drive(keys);
    keys.tap(keyEsc, 2.0); // the pause menu
    keys.tap(keyEsc, 4.0); // "call tow ($100)": back in the garage
    keys.tap(keyEsc, 4.0); // leave the garage: the career is saved
    keys.tap(keyEsc, 1.0); // the exit screen
    const GameRun run = runGame(keys.at + 60.0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(headless::scriptDone());
    expectHashes(
        "career", run, {0x0eaf1f6e519f501bull, 0x8fca0843bd0c5105ull, 0x0317dcec802aa3d0ull, 0x1794a4dac008aa54ull,
                        0xc8b234295d9d9524ull, 0x45600dc6f1f570d8ull, 0xc8b234295d9d9524ull, 0x071dbad40696195bull,
                        0x45bcad13f7e6ea13ull, 0x60d8a8b9e48e8373ull, 0x5e02e639d0e995b5ull, 0x292df2fb1067748bull,
                        0x77b7b745c7f16b84ull, 0xf234bd071254cc43ull, 0xcf025f284613f345ull, 0x75c039c183d97adcull,
                        0xcdb6fa07ea40f2d4ull, 0xcdb6fa07ea40f2d4ull, 0x24d16d0d98ba59d8ull, 0x8f095a1bcb67ceebull,
                        0x873d051304d81ec4ull, 0x6f6db004f8c4bd50ull, 0xce8997ef2bee93cfull, 0x8d1b37a6859c5d2eull,
                        0x727588be72ecac4cull, 0xd47bbd4ec1b70e22ull, 0x4a3360fef2db95f0ull, 0xbc9ae5eb834e898full,
                        0xcddf25d475ff2b6eull, 0x1a9849056eb10c0aull, 0x42af5f69a54b11ebull, 0x4ed8e9488ef10304ull,
                        0xf6265f6379f836d9ull, 0xa9a32c642fb20642ull, 0x3c6c2279fda28075ull, 0x1ff1b7a7f8c0bb3eull,
                        0x7b376ef029921fb4ull, 0xb282fbf50b6a7b16ull, 0x2b304d9a33657911ull, 0xb94fe79048504b91ull,
                        0x86dbebf1dd9a72faull, 0x13f6af7a01558514ull, 0xd0ba867c10896449ull, 0xf108149988a5e2d7ull,
                        0x578b01c8a7a94c7cull, 0x26d97af442a82e20ull, 0x286eedeead127e4eull, 0x941eed0b41a81eb8ull,
                        0xcf5c3c743957454dull, 0xefeacb5088328c6dull, 0xcb05d67bb74c4fe5ull, 0x0c7632a1a410e8feull,
                        0x2868795c917a7974ull, 0xd8781b7752702363ull, 0x4f7af84b9ce19f74ull, 0x19410c0ed40e34b1ull,
                        0x9e3eaabb73f9efc5ull, 0xd332fd28053f582dull});
    std::remove(slotFileName(1).c_str());
}

} // namespace
