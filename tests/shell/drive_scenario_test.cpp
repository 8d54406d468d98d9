// Whole drives through the headless machine: keys in, the end of the drive out.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "render/sheet_layout.h"
#include "shell/menu_driver.h"
#include "shell/program_clock.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "ui/controls.h"
#include "ui/system_screens.h"

namespace {
constexpr int32_t escape = 1;
constexpr int32_t keyF3 = 61; // the overlay switch's default key
constexpr int32_t keyF4 = 62; // the detail switch's

class DriveScenario : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        // Everything paced by the frame scale needs the clock running, as the program has it.
        installProgramTick();
        screen.width = 320;
        screen.height = 200;
        setupScreen(screen, 3);
        loadGraphics(art, font, screen); // from the run folder's ../data
        buildAngleTables(angles);
        seed(randomTable, general, 77.0);
        generateCity(city, randomTable, angles);
        // The drive's keys are timed from a fresh machine, back in text mode: open the screen
        // again, and only now show the system screens (loading drew no progress bar).
        headless::reset();
        destroyImage(screen.backBuffer);
        setupScreen(screen, 3);
        applyGamma(screen, 1.0f);
        registerSystemScreens(ui);
        session.dashboardHeight = dashboardPanelRect(screen.width).height;
        setupCamera(camera, screen.width, screen.height, session.dashboardHeight);
        // The score screen saves options.cfg: keep that out of the run folder.
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("cabrolix-drive-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        makeDefaults(settings, keys, screen.mode);
        resetStatistics(session);
        session.car.turboStage = 1;
        setClock(session, 2, 0);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        destroyImage(screen.backBuffer);
        headless::reset();
    }
    std::filesystem::path previous_, folder_;
};

TEST_F(DriveScenario, ExitTwiceEndsAnArcadeDriveThroughThePauseMenu) {
    session.mode = 1;
    // The reveal at the start lasts about 1.4 s and swallows keys.
    headless::tapKeyAt(2.0, escape); // opens the pause menu
    headless::tapKeyAt(3.0, escape); // picks its last entry, "end game"
    headless::tapKeyAt(4.0, escape); // leaves the score screen
    headless::setTimeLimit(30.0);
    runDrive(*game);
    EXPECT_EQ(session.running, 0);
    EXPECT_GE(headless::nowSeconds(), 4.1);
    EXPECT_TRUE(headless::scriptDone());
    EXPECT_EQ(session.clockMinutes, 1); // the clock had run a little before the end
    EXPECT_TRUE(std::filesystem::exists(folder_ / "options.cfg"));
}

TEST_F(DriveScenario, EndingACareerDriveFromThePauseMenuPaysTheTowDownToZero) {
    session.mode = 2;
    session.score = 60;
    headless::tapKeyAt(2.0, escape);
    headless::tapKeyAt(3.0, escape); // "call tow ($100)"
    headless::setTimeLimit(30.0);
    runDrive(*game);
    EXPECT_EQ(session.running, 0);
    EXPECT_EQ(session.score, 0);
    EXPECT_LT(headless::nowSeconds(), 6.0); // no score screen waits in a career
    EXPECT_FALSE(std::filesystem::exists(folder_ / "options.cfg"));
}

TEST_F(DriveScenario, LosingTheWindowLetsGoOfHeldKeysAndPausesTheDrive) {
    session.mode = 1;
    constexpr int32_t up = 72;
    headless::pressKeyAt(1.5, up); // held, and never let go by the script
    bool lost = false;
    bool heldAfterwards = true;
    headless::setPresentHook([&] {
        if (!lost && headless::nowSeconds() >= 2.0) {
            headless::loseFocus();
            lost = true;
        }
        if (lost && headless::nowSeconds() >= 2.5) heldAfterwards = heldAfterwards && isHeld(keys, Accelerate);
    });
    // No Esc opens the pause menu: the first one already picks "end game", the next leaves
    // the score screen. Without the pause the score screen would wait past the time limit.
    headless::tapKeyAt(3.0, escape);
    headless::tapKeyAt(5.0, escape); // after the fade into the score screen
    headless::setTimeLimit(30.0);
    runDrive(*game);
    EXPECT_EQ(session.running, 0);
    EXPECT_TRUE(headless::scriptDone());
    EXPECT_FALSE(heldAfterwards);
}

TEST_F(DriveScenario, AWindowSwitchBeforeTheDriveDoesNotPauseIt) {
    session.mode = 1;
    headless::loseFocus(); // e.g. in the garage or a menu
    headless::tapKeyAt(2.0, escape);
    headless::tapKeyAt(3.0, escape);
    headless::tapKeyAt(4.0, escape);
    headless::setTimeLimit(30.0);
    runDrive(*game);
    EXPECT_EQ(session.running, 0);
    EXPECT_GE(headless::nowSeconds(), 4.1); // the same three keys as a drive without the switch
    EXPECT_TRUE(headless::scriptDone());
}

// The overlay and detail switches are the drive loop's; released in one frame with each other,
// only the first in the cab's order of one-shot commands acts, as of any two commands.
TEST_F(DriveScenario, OfTheOverlayAndDetailSwitchesReleasedTogetherOnlyTheOverlayActs) {
    session.mode = 1;
    headless::tapKeyAt(2.0, keyF3);
    headless::tapKeyAt(2.0, keyF4); // both go up at 2.1, in the same frame
    headless::tapKeyAt(2.5, keyF4); // the detail switch on its own
    int8_t overlayBetween = 1;
    int8_t detailBetween = 1;
    headless::setPresentHook([&] {
        const double now = headless::nowSeconds();
        if (now >= 2.3 && now < 2.45) {
            overlayBetween = settings.showGameStats;
            detailBetween = settings.lowDetail;
        }
    });
    headless::tapKeyAt(3.0, escape);
    headless::tapKeyAt(4.0, escape);
    headless::tapKeyAt(5.0, escape);
    headless::setTimeLimit(30.0);
    runDrive(*game);
    EXPECT_TRUE(headless::scriptDone());
    EXPECT_EQ(overlayBetween, -1);
    EXPECT_EQ(detailBetween, 0);
    EXPECT_EQ(settings.showGameStats, -1);
    EXPECT_EQ(settings.lowDetail, -1);
}
} // namespace
