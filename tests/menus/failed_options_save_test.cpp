// Leaving the options screen when options.cfg cannot be written: the player is told on the
// screen and the file on disk stays as it was; the changes last for this run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings.h"
#include "key_script.h"
#include "menu_fixture.h"
#include "platform/headless/headless.h"
#include "settings/private_folder.h"
#include "test_game.h"
#include "ui/controls.h"
#include "ui/options_screen.h"

namespace {

std::vector<char> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The white speech bubble round "your options could not be saved." below the lines on
// 320x200: its fill on row 180 and its border on row 181, across the screen.
bool showsBubble(const headless::Frame& frame) {
    return frame.pixels[180 * 320 + 2] == 1 && frame.pixels[181 * 320 + 2] == 255 && frame.pixels[180 * 320 + 317] == 1;
}

class FailedOptionsSave : public ::testing::Test, public TestGame {};

TEST_F(FailedOptionsSave, ThePlayerIsToldAndTheFileIsKept) {
    resetKeys();
    makeDefaults(settings, keys, screen.mode);
    ASSERT_TRUE(saveSettings(settings, keys));
    const std::vector<char> before = readFile("options.cfg");
    // A folder where the temporary file must go: the save cannot be written.
    std::filesystem::create_directory("options.cfg.tmp");
    pollControls(ui);
    pollControls(ui);

    ScreenFixture fixture(screen, font, 320, 200);
    // Gamma one step, then Esc: the save fails. Enter, well after, is the player having read it.
    tapKeys({scan::enter, scan::esc}, 1.5);
    headless::tapKeyAt(8.0, scan::enter);
    headless::setFrameCapture(true);
    runOptionsScreen(ui, settings);
    headless::setFrameCapture(false);
    std::filesystem::remove("options.cfg.tmp");

    EXPECT_GE(virtualSeconds(), 8.0) << "the screen was left without waiting for the player";
    EXPECT_EQ(readFile("options.cfg"), before);
    EXPECT_EQ(settings.gamma, 0.8f) << "the change still holds for this run";
    size_t withBubble = 0, firstBubble = 0;
    const std::vector<headless::Frame>& frames = headless::capturedFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!showsBubble(frames[i])) continue;
        if (withBubble++ == 0) firstBubble = i;
    }
    ASSERT_GT(withBubble, 0u) << "no message on the options screen";
    EXPECT_GE(static_cast<double>(frames[firstBubble].timeNanos) / 1e9, 1.5) << "the message came before the save";
    std::remove("options.cfg");
}

} // namespace
