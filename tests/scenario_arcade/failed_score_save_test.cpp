// The end of an arcade drive when options.cfg cannot be written: the score screen says the
// scores were not saved, and the file on disk keeps the table it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "scenario_fixture.h"
#include "settings/private_folder.h"
#include "shell/score_screen.h"

namespace {

std::vector<char> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Pixels of the rows below the score lines that differ between two frames.
int32_t changedBelowTheLines(const headless::Frame& a, const headless::Frame& b) {
    int32_t changed = 0;
    for (int32_t y = 180; y < 200; ++y) {
        for (int32_t x = 0; x < 320; ++x) changed += a.pixels[y * 320 + x] != b.pixels[y * 320 + x];
    }
    return changed;
}

TEST(FailedScoreSave, TheScoreScreenSaysTheScoresWereNotSaved) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "cannot be written" : "written");
        TestGame run;
        scenario::startGame(run, 320, 200, 17);
        Settings& settings = run.settings;
        SessionState& session = run.session;
        makeDefaults(settings, run.keys, run.screen.mode);
        ASSERT_TRUE(saveSettings(settings, run.keys));
        const std::vector<char> before = readFile("options.cfg");
        if (blocked) std::filesystem::create_directory("options.cfg.tmp");
        session.mode = 1;
        session.score = 5000; // first place
        headless::tapKeyAt(headless::nowSeconds() + 2.0, 28);
        headless::setFrameCapture(true);
        runScoreScreen(*run.game);
        headless::setFrameCapture(false);
        std::filesystem::remove_all("options.cfg.tmp");

        const std::vector<headless::Frame>& frames = headless::capturedFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(settings.highScores[0].score, session.score) << "the table in memory keeps the score";
        if (blocked) {
            EXPECT_EQ(readFile("options.cfg"), before);
            ASSERT_EQ(frames.size(), 2u) << "the message was not shown";
            EXPECT_GT(changedBelowTheLines(frames[0], frames[1]), 50);
        } else {
            EXPECT_NE(readFile("options.cfg"), before);
            EXPECT_EQ(frames.size(), 1u);
        }
    }
    std::remove("options.cfg");
}

} // namespace
