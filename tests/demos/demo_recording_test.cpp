// Recording: the run's first drive only, the file written whole when the drive ends (also when
// the player leaves the program in the middle of it), and a recording that plays back to the
// line it printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/demo_format.h"
#include "demos/demo_scripts.h"
#include "platform/headless/headless.h"
#include "settings/private_folder.h"

namespace {

constexpr int32_t keyOne = 2, keyEnter = 28, keyS = 31, keyUp = 72;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string closedFile = "left.demo";
// What the demo's file held in the middle of the drive.
std::string duringTheDrive;

// Into an arcade drive and away up the street, then the window's close button.
void intoADriveAndClose(double& at) {
    headless::setPresentHook([] {
        // 1200 presents: well into the drive. The old file stands until the drive has ended.
        if (headless::presentCount() == 1200) {
            duringTheDrive = fileText(closedFile);
            headless::requestClose();
        }
    });
    for (const auto& [scancode, gap] : {std::pair{keyOne, 0.5}, {keyOne, 9.0}, {keyEnter, 0.5}, {keyEnter, 6.0}}) {
        headless::tapKeyAt(at, scancode);
        at += gap;
    }
    headless::tapKeyAt(at, keyS);
    headless::tapKeyAt(at + 0.5, keyUp, 3.0);
    at += 6.0;
}

TEST(DemoRecording, LeavingTheProgramMidDriveEndsTheDriveAndWritesTheDemoThen) {
    const std::string& file = closedFile;
    { std::ofstream(file) << "an older demo"; }
    const ScriptRun recorded = runScript({"closed", intoADriveAndClose}, {"--record=" + file});
    headless::setPresentHook({});
    EXPECT_EQ(recorded.exitCode, 0);
    EXPECT_EQ(duringTheDrive, "an older demo");
    const std::string start = "recorded " + file + ": ";
    ASSERT_EQ(recorded.out.rfind(start, 0), 0u) << recorded.out;
    const std::string outcome = recorded.out.substr(start.size());

    const std::string bytes = fileText(file);
    Demo demo;
    ASSERT_EQ(decodeDemo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), demo), "");
    EXPECT_EQ(demo.start.session.mode, 1);
    EXPECT_GT(demo.frames, 100u);

    resetMachine();
    const ScriptRun played = runWithoutKeys({"--timedemo", file}, 600.0);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    const std::string timed = played.out.substr(played.out.find(": ") + 2);
    EXPECT_EQ(timed.substr(0, timed.find(" frames")), outcome.substr(0, outcome.find(" frames")));
    EXPECT_EQ(timed.substr(timed.find(", score ")), outcome.substr(outcome.find(", score ")));
    std::remove(file.c_str());
}

TEST(DemoRecording, OnlyTheFirstDriveOfTheRunIsRecorded) {
    // The golden arcade script drives once and leaves from the main menu: one line, one file.
    const DemoScript& script = goldenDemoScripts()[1];
    const ScriptRun run = runScript(script, {"--record", "first.demo"});
    EXPECT_EQ(run.exitCode, 0);
    size_t lines = 0;
    for (size_t at = run.out.find("recorded "); at != std::string::npos; at = run.out.find("recorded ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.out;
    std::remove("first.demo");
}

} // namespace
