// The demo file and its tape: what goes in comes back, and every file that cannot be played is
// one reason, found without waiting on a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/demo_format.h"
#include "core/demo_tape.h"
#include "reliability/child_process.h"
#include "settings/private_folder.h"
#include "shell/demos.h"

namespace {

namespace fs = std::filesystem;

// Covers the tape that stores clock and key readings during a drive, and the file that carries
// those readings with the state the drive started from. The damage cases begin with a recorded
// demo: some edit its raw bytes, others change a decoded copy and encode it again. Decoding
// answers with an empty string on success and otherwise with the reason, which the tests compare.
// The last test reads real paths, in a folder it makes under the current directory.
std::vector<uint8_t> goldenBytes() {
    std::ifstream in(std::string(CABROLIX_DEMO_DIR) + "/arcade_640_day.demo", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A function that returns a value cannot use ASSERT_EQ, so a failed decode is reported here and
// the caller still gets a Demo.
Demo goldenDemo() {
    const std::vector<uint8_t> bytes = goldenBytes();
    Demo demo;
    EXPECT_EQ(decodeDemo(bytes.data(), bytes.size(), demo), "");
    return demo;
}

// The stream is a temporary, so the file is flushed and closed by the time this returns.
void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(DemoTape, WhatIsRecordedPlaysBackAndAnotherReadingLeavesThePath) {
    FrameTimer timer;
    DemoTape tape;
    KeyState keys;
    startRecording(tape, 1000);
    timer.tickCount = 1000 + 21;
    // The clock counts 1024ths of a second. Such fractions are exact in a double, which is why
    // plain equality works here.
    EXPECT_EQ(tapeClockSeconds(tape, timer), 1021.0 / 1024.0);
    // Key numbers start at 1 and the array at 0, hence the - 1. A held key is -1 and a released
    // one 0.
    keys.down[Accelerate - 1] = -1;
    recordPoll(tape, keys);
    // While recording, the caller carries the previous state over; during playback playPoll fills
    // wasDown itself, as the checks below show.
    keys.wasDown = keys.down;
    keys.down[Accelerate - 1] = 0;
    keys.down[TurnLeft - 1] = -1;
    recordPoll(tape, keys);
    timer.tickCount = 1000 + 5000;
    tapeClockSeconds(tape, timer);
    EXPECT_EQ(tape.frames, 2u);
    const TapeCheck check = checkReadings(tape.readings.data(), tape.readings.size(), 0);
    EXPECT_TRUE(check.whole);
    EXPECT_EQ(check.polls, 2u);

    // Played back against a clock that reads something else entirely.
    DemoTape played;
    KeyState replayed;
    startPlaying(played, tape.readings, 1000, false);
    timer.tickCount = 7;
    EXPECT_EQ(tapeClockSeconds(played, timer), 1021.0 / 1024.0);
    ASSERT_TRUE(playPoll(played, replayed));
    EXPECT_EQ(replayed.down[Accelerate - 1], -1);
    ASSERT_TRUE(playPoll(played, replayed));
    EXPECT_EQ(replayed.down[Accelerate - 1], 0);
    EXPECT_EQ(replayed.wasDown[Accelerate - 1], -1);
    EXPECT_EQ(replayed.down[TurnLeft - 1], -1);
    // The drive asks for a poll where the recording read the clock: off the path from here on.
    EXPECT_FALSE(playPoll(played, replayed));
    EXPECT_TRUE(played.offPath);
    // Leaving the path does not count as reaching the end of the tape.
    EXPECT_FALSE(tapeFinished(played));
}

TEST(DemoFile, WhatIsWrittenIsReadBack) {
    Demo demo;
    demo.programVersion = "9.8.7";
    // Has to agree with the single poll in the readings below, because decoding refuses a file
    // whose frame count differs.
    demo.frames = 1;
    demo.finalScore = 345;
    demo.finalState = 0x0123456789abcdefull;
    demo.start.device = 2;
    demo.start.screen = 2;
    demo.start.weather = -1;
    demo.start.gamma = 1.2f;
    demo.start.musicTrack = 6;
    // Held keys are one bit each, key n at bit n - 1. Select starts held so that the poll below
    // has something to release.
    demo.start.keysHeld = 1u << (Select - 1);
    demo.start.startTicks = -5;
    demo.start.cityTable.entries[255] = 0.75f;
    demo.start.cityTable.cursor = -3;
    demo.start.table.cursor = 77;
    demo.start.generalSeed = 0xfedcba9876543210ull;
    demo.start.generalDraws = 4242;
    demo.start.session.mode = 2;
    // Needs more than 32 bits, so a counter stored too narrowly would come back as 0. The negative
    // ticks and cursors test the sign in the same way.
    demo.start.session.frameCounter = 1ull << 40;
    demo.start.session.car.fuelUsed = 0.5f;
    demo.start.session.messageTime = 2.5f;
    demo.readings = {2, 0, 1u << (Select - 1)}; // a poll: nothing held, Select let go
    const std::vector<uint8_t> bytes = encodeDemo(demo);
    Demo read;
    ASSERT_EQ(decodeDemo(bytes.data(), bytes.size(), read), "");
    EXPECT_EQ(read.programVersion, "9.8.7");
    EXPECT_EQ(read.finalScore, 345);
    EXPECT_EQ(read.finalState, demo.finalState);
    EXPECT_EQ(read.start.device, 2);
    EXPECT_EQ(read.start.weather, -1);
    EXPECT_EQ(read.start.gamma, 1.2f);
    EXPECT_EQ(read.start.musicTrack, 6);
    EXPECT_EQ(read.start.keysHeld, demo.start.keysHeld);
    EXPECT_EQ(read.start.startTicks, -5);
    EXPECT_EQ(read.start.cityTable.entries[255], 0.75f);
    EXPECT_EQ(read.start.cityTable.cursor, -3);
    EXPECT_EQ(read.start.table.cursor, 77);
    EXPECT_EQ(read.start.generalSeed, demo.start.generalSeed);
    EXPECT_EQ(read.start.generalDraws, 4242u);
    EXPECT_EQ(read.start.session.mode, 2);
    EXPECT_EQ(read.start.session.frameCounter, 1ull << 40);
    EXPECT_EQ(read.start.session.car.fuelUsed, 0.5f);
    EXPECT_EQ(read.start.session.messageTime, 2.5f);
    EXPECT_EQ(read.readings, demo.readings);
    // Encoding again also covers values not compared one by one above, such as the screen.
    EXPECT_EQ(encodeDemo(read), bytes);
}

TEST(DemoFile, AFileThatCannotBePlayedIsOneReason) {
    const std::vector<uint8_t> golden = goldenBytes();
    ASSERT_GT(golden.size(), 3000u);
    const Demo demo = goldenDemo();
    // Takes a fresh copy for each case, so changes do not add up. Encoding it again writes a
    // checksum that fits the changed values, which lets the decoder get as far as judging them.
    auto changed = [&demo](auto change) {
        Demo copy = demo;
        change(copy);
        return encodeDemo(copy);
    };
    std::vector<uint8_t> newer = golden;
    newer[8] = 2;
    std::vector<uint8_t> flipped = golden;
    // Flipping one bit with XOR changes the byte whatever it held, and the length stays right, so
    // only the checksum can tell.
    flipped[golden.size() - 40] ^= 0x10;
    std::vector<uint8_t> longer = golden;
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason; // the start of the line
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a demo"},
        {"settings", std::vector<uint8_t>(368, 0xFF), "not a demo"},
        {"newer", newer, "from a newer format (version 2; this program reads version 1)"},
        {"flipped", flipped, "damaged (checksum)"},
        {"longer", longer, "damaged (1 bytes past its end)"},
        {"header", std::vector<uint8_t>(golden.begin(), golden.begin() + 1000), "truncated in its header"},
        {"half", std::vector<uint8_t>(golden.begin(), golden.begin() + golden.size() / 2), "truncated at frame "},
        {"frames", changed([](Demo& d) { d.frames = 1u << 30; }), "impossible values (1073741824 frames in "},
        {"device", changed([](Demo& d) { d.start.device = 3; }), "impossible values (a device, screen"},
        {"screen", changed([](Demo& d) { d.start.screen = 0; }), "impossible values (a device, screen"},
        {"option", changed([](Demo& d) { d.start.daytime = 5; }), "impossible values (a device, screen"},
        {"count", changed([](Demo& d) { d.frames -= 1; }), "damaged (it holds "},
    };
    for (const Case& c : cases) {
        Demo read;
        const std::string reason = decodeDemo(c.bytes.data(), c.bytes.size(), read);
        // Only the start is compared, since some reasons go on with counts that depend on the
        // recording.
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << c.name << ": " << reason;
    }
    // A cut file says how far it goes: here, about half of its frames.
    Demo read;
    const std::string half = decodeDemo(golden.data(), golden.size() / 2, read);
    // stoul stops at the first character that is no digit, so the " of " and the total after it
    // are ignored.
    const uint32_t frame = static_cast<uint32_t>(std::stoul(half.substr(std::string("truncated at frame ").size())));
    // The bounds are loose because the header takes up part of the bytes, so half the file is not
    // exactly half the frames.
    EXPECT_GT(frame, demo.frames / 4) << half;
    EXPECT_LT(frame, demo.frames) << half;
    EXPECT_NE(half.find(" of " + std::to_string(demo.frames)), std::string::npos) << half;
}

TEST(DemoFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const fs::path folder = fs::current_path() / "demo-kinds";
    // Leftovers of an interrupted run would make mkfifo fail, because the name would already
    // exist.
    fs::remove_all(folder);
    fs::create_directories(folder / "folder.demo");
    ASSERT_EQ(::mkfifo((folder / "pipe.demo").c_str(), 0644), 0);
    writeFile((folder / "good.demo").string(), goldenBytes());
    struct Case {
        const char* name;
        std::string reason;
    };
    // The texts for the missing file and the folder are the system's own error messages.
    const Case cases[] = {
        {"good.demo", ""},
        {"missing.demo", "cannot be read: No such file or directory"},
        {"pipe.demo", "cannot be read: not a regular file"},
        {"folder.demo", "cannot be read: Is a directory"},
    };
    for (const Case& c : cases) {
        // Opening a pipe for reading normally waits until something opens it for writing, and
        // nothing does here. In a child process such a wait becomes a failed check instead of a
        // test program that hangs.
        const ChildRun run = runInChild([&] {
            Demo demo;
            return readDemoFile((folder / c.name).string(), demo);
        });
        ASSERT_TRUE(run.finished) << c.name << " was waited on";
        EXPECT_EQ(run.answer, c.reason) << c.name;
    }
    fs::remove_all(folder);
}

} // namespace
