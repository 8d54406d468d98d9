// A demo played back on the headless machine: the player's Esc, a lost window, a demo from
// another version or one that leaves its path, and a run folder that nothing is written to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/demo_format.h"
#include "demos/demo_scripts.h"
#include "platform/headless/headless.h"
#include "settings/private_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t keyEsc = 1, keySpace = 57;

std::string goldenPath(const char* name) { return std::string(CABROLIX_DEMO_DIR) + "/" + name + ".demo"; }

std::string goldenLine(const char* name) {
    std::ifstream in(std::string(CABROLIX_DEMO_DIR) + "/" + name + ".line");
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The frame count of a "played FILE: N frames, ..." line.
uint32_t framesPlayed(const std::string& out) {
    const size_t colon = out.find(": ");
    return colon == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(out.substr(colon + 2)));
}

// Every file in the run folder with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> folderListing() {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        listing[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return listing;
}

TEST(DemoPlayback, PlayedToItsEndAtItsPaceItWritesNothing) {
    const char* name = "career_home";
    // A player's own options and career are there, and stay as they are.
    writeFile("options.cfg", std::vector<uint8_t>(368, 0));
    writeFile("career1.sav", std::vector<uint8_t>(56, 7));
    const auto before = folderListing();
    resetMachine();
    const ScriptRun run = runWithoutKeys({"--playdemo", goldenPath(name)}, 600.0);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "played " + goldenPath(name) + ": " + goldenLine(name) + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folderListing(), before);
    // At the recorded pace: 565 frames of 20 ms, with the start and the city before them.
    EXPECT_GT(run.endedAt, 565 * 0.02);
    std::remove("options.cfg");
    std::remove("career1.sav");
}

TEST(DemoPlayback, EscEndsItEarlyAndLosingTheWindowHoldsIt) {
    const char* name = "arcade_320_night_rain";
    resetMachine();
    headless::tapKeyAt(8.0, keyEsc);
    const ScriptRun stopped = runWithoutKeys({"--playdemo", goldenPath(name)}, 600.0);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_EQ(stopped.out.rfind("played " + goldenPath(name) + ": ", 0), 0u) << stopped.out;
    const uint32_t frames = framesPlayed(stopped.out.substr(stopped.out.find(' ') + 1));
    EXPECT_GT(frames, 100u);
    EXPECT_LT(frames, 600u);

    // Another window takes the keyboard for a while: the playback waits for a key, then goes on
    // to the same end.
    resetMachine();
    headless::tapKeyAt(30.0, keySpace);
    const ScriptRun held = [&] {
        headless::setPresentHook([] {
            if (headless::presentCount() == 400) headless::loseFocus();
        });
        return runWithoutKeys({"--playdemo", goldenPath(name)}, 600.0);
    }();
    headless::setPresentHook({});
    EXPECT_EQ(held.exitCode, 0) << held.err;
    EXPECT_EQ(held.out, "played " + goldenPath(name) + ": " + goldenLine(name) + "\n");
    resetMachine();
    const ScriptRun straight = runWithoutKeys({"--playdemo", goldenPath(name)}, 600.0);
    EXPECT_GT(held.endedAt, straight.endedAt + 10.0);
}

TEST(DemoPlayback, ADemoOfAnotherVersionPlaysAndOneThatLeavesItsPathSaysSo) {
    const char* name = "arcade_640_day";
    std::vector<uint8_t> bytes = fileBytes(goldenPath(name));
    ASSERT_GT(bytes.size(), demoVersionOffset + demoVersionSize);
    // The version is no part of the checksum: a demo from another build plays as it is.
    std::fill_n(bytes.begin() + demoVersionOffset, demoVersionSize, uint8_t{0});
    std::copy_n("0.9.0", 5, bytes.begin() + demoVersionOffset);
    writeFile("other-version.demo", bytes);
    resetMachine();
    const ScriptRun other = runWithoutKeys({"--timedemo", "other-version.demo"}, 600.0);
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_NE(other.err.find("cabrolix: other-version.demo: recorded by version 0.9.0 of the game"), std::string::npos)
        << other.err;

    // The same drive with a faster cab than it was recorded with.
    Demo demo;
    ASSERT_EQ(decodeDemo(bytes.data(), bytes.size(), demo), "");
    demo.start.session.car.turboStage = 3;
    writeFile("faster-cab.demo", encodeDemo(demo));
    resetMachine();
    const ScriptRun faster = runWithoutKeys({"--timedemo", "faster-cab.demo"}, 600.0);
    EXPECT_EQ(faster.exitCode, 1);
    EXPECT_NE(faster.err.find("cabrolix: faster-cab.demo: the playback left the recorded path"), std::string::npos)
        << faster.err;
    EXPECT_NE(faster.out.find("timed faster-cab.demo: "), std::string::npos) << faster.out;
    std::remove("other-version.demo");
    std::remove("faster-cab.demo");
}

TEST(DemoPlayback, ADemoThatCannotBePlayedIsOneLineAndStatusOne) {
    std::vector<uint8_t> bytes = fileBytes(goldenPath("career_home"));
    bytes.resize(3000);
    writeFile("short.demo", bytes);
    resetMachine();
    const ScriptRun run = runWithoutKeys({"--playdemo=short.demo"}, 60.0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("cabrolix: short.demo: truncated at frame ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.out, "");
    // Nothing started: the machine never left its text screen.
    EXPECT_EQ(headless::presentCount(), 0u);
    std::remove("short.demo");
}

} // namespace
