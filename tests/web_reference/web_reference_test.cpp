// The screens the browser test compares, played through the headless backend from the program's
// own start: the screen-mode question and the main menu at both sizes. The browser test needs them to
// hold still (the menu only cycles its pulse), and checks its canvas against them pixel for pixel;
// with CABROLIX_WEB_REFERENCE naming a folder the pictures are written there as PPM files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/devices/sound_devices.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"

namespace {

constexpr int32_t keyOne = 2;
constexpr int32_t keyTwo = 3;
// The menu's pulse repeats every 22 frames.
constexpr size_t pulseFrames = 22;

struct Session {
    std::vector<uint32_t> question;   // the console while the sound question waits, 640x400
    std::deque<headless::Frame> last; // the final presents, two pulses long
};

// Runs the program in a scratch run folder beside the build's data, answering the questions
// with "1" and then "1" (320x200) or "2" (640x480), until virtual time runs out on the menu.
Session playToTheMenu(int32_t sizeKey) {
    const std::filesystem::path top =
        std::filesystem::temp_directory_path() / ("cabrolix-web-reference-" + std::to_string(::getpid()));
    std::filesystem::remove_all(top);
    std::filesystem::create_directories(top / "run");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("../data"), top / "data");
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(top / "run");

    // The page has the build's music as its disc; so has this run (the banner names the drive).
    soundDevices().cd.load(musicFolder);
    Session session;
    headless::reset();
    // The browser's C library reports 2 GiB free; the banner says the same here.
    headless::setFreeMemoryBytes(uint64_t{2} << 30);
    headless::setPresentHook([&session] {
        // The first present follows the second answer: the console still holds that question.
        if (session.question.empty()) session.question = headless::consoleRgb();
        session.last.push_back(headless::lastFrame());
        if (session.last.size() > 2 * pulseFrames) session.last.pop_front();
    });
    headless::tapKeyAt(1.0, keyOne);
    headless::tapKeyAt(2.0, sizeKey);
    headless::setTimeLimit(12.0);
    char name[] = "cabrolix";
    char* argv[] = {name, nullptr};
    try {
        gameMain(1, argv);
    } catch (const headless::TimeLimitReached&) {}
    headless::setPresentHook({});
    std::filesystem::current_path(home);
    std::filesystem::remove_all(top);
    return session;
}

void writeReference(const std::string& name, const std::vector<uint32_t>& rgb, int32_t width, int32_t height) {
    const char* folder = std::getenv("CABROLIX_WEB_REFERENCE");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(headless::writePpm((std::filesystem::path(folder) / name).string(), rgb, width, height)) << name;
}

} // namespace

TEST(WebReference, TheQuestionAndTheMenuHoldStillAtBothSizes) {
    for (int32_t sizeKey : {keyOne, keyTwo}) {
        const int32_t width = sizeKey == keyOne ? 320 : 640;
        SCOPED_TRACE(width);
        const Session session = playToTheMenu(sizeKey);
        ASSERT_EQ(session.question.size(), 640u * 400u);
        ASSERT_EQ(session.last.size(), 2 * pulseFrames);
        // The menu at rest: the right size, and the second pulse the same pictures as the first.
        std::set<std::vector<uint8_t>> pictures;
        for (size_t i = 0; i < pulseFrames; ++i) {
            const headless::Frame& frame = session.last[i];
            ASSERT_EQ(frame.width, width);
            EXPECT_EQ(frame.pixels, session.last[i + pulseFrames].pixels) << i;
            EXPECT_EQ(frame.palette, session.last[i + pulseFrames].palette) << i;
            pictures.insert(frame.pixels);
        }
        EXPECT_GT(pictures.size(), 1u); // the pulse shows
        EXPECT_LE(pictures.size(), 12u);
        if (sizeKey == keyOne) writeReference("question.ppm", session.question, 640, 400);
        for (size_t i = 0; i < pulseFrames; ++i) {
            const headless::Frame& frame = session.last[i];
            writeReference("menu_" + std::to_string(width) + "_" + std::to_string(i) + ".ppm",
                           headless::frameRgb(frame),
                           frame.width,
                           frame.height);
        }
    }
}
