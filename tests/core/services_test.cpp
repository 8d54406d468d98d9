// The fatal-error and progress services: what a lower layer gets before and after the start-up
// connects the screens.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/services.h"
#include "render/screen.h"
#include "test_game.h"
#include "ui/system_screens.h"

namespace {

bool consoleShows(const std::string& text) {
    for (int32_t row = 1; row <= 25; ++row) {
        if (headless::rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// The exit status of a fatal error, or -1 when it did not end the program.
int32_t fatalExitCode() {
    try {
        fatalError("Out of memory (raw_data)");
    } catch (const headless::ProgramExit& exit) {
        return exit.code;
    }
    return -1;
}

TEST(CoreServices, WithoutScreensAFatalErrorStillReportsAndEndsAndProgressDrawsNothing) {
    headless::reset();
    setFatalErrorHandler(nullptr, nullptr);
    setProgressHandler(nullptr, nullptr);
    Screen screen;
    screen.width = 320;
    screen.height = 200;
    setupScreen(screen, 3);
    headless::setFrameCapture(true);
    reportProgress(50.0f);
    EXPECT_TRUE(headless::capturedFrames().empty());
    headless::setFrameCapture(false);
    EXPECT_EQ(fatalExitCode(), 1);
    EXPECT_TRUE(consoleShows("Fatal error report"));
    EXPECT_TRUE(consoleShows("Out of memory (raw_data)"));
}

TEST(CoreServices, TheRegisteredScreensShowTheBarAndTheFullReport) {
    headless::reset();
    TestGame records;
    registerSystemScreens(records.ui);
    records.screen.width = 320;
    records.screen.height = 200;
    setupScreen(records.screen, 3);
    headless::setFrameCapture(true);
    reportProgress(50.0f);
    EXPECT_EQ(headless::capturedFrames().size(), 1u);
    headless::setFrameCapture(false);
    EXPECT_EQ(fatalExitCode(), 1);
    EXPECT_TRUE(consoleShows("Out of memory (raw_data)"));
    // Only the fatal-error screen of the system screens counts the free memory.
    EXPECT_TRUE(consoleShows("Kbytes free"));
}

} // namespace
