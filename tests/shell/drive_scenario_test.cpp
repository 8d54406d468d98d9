// Whole drives through the headless machine: keys in, the end of the drive out.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include "city/city_generator.h"
#include "core/city_map.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "platform/machine.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "shell/menu_driver.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "shell/game_state_reset.h"
#include "ui/controls.h"

namespace {
constexpr int32_t escape = 1;

class DriveScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Everything paced by the frame scale needs the clock running, as the program has it.
        if (getInterruptVector(0x70) != &tickHandler) installTick();
        headless::reset();
        screen.width = 320;
        screen.height = 200;
        setupScreen(3);
        loadGraphics(gameContext); // from the run folder's ../data
        setupCamera(camera);
        buildAngleTables(angleTables);
        seed(randomTable, generalRandomSource, 77.0);
        generateCity(cityMap);
    }
    void SetUp() override {
        headless::reset(); // back in text mode: open the screen again
        destroyImage(screen.backBuffer);
        setupScreen(3);
        applyGamma(1.0f);
        // The score screen saves options.cfg: keep that out of the run folder.
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("cabrolix-drive-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        resetGameState();
        makeDefaults(settings);
        resetStatistics(session);
        session.car.turboStage = 1;
        setClock(session, 2, 0);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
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
    runDrive(gameContext);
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
    runDrive(gameContext);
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
        if (lost && headless::nowSeconds() >= 2.5) heldAfterwards = heldAfterwards && isHeld(Accelerate);
    });
    // No Esc opens the pause menu: the first one already picks "end game", the next leaves
    // the score screen. Without the pause the score screen would wait past the time limit.
    headless::tapKeyAt(3.0, escape);
    headless::tapKeyAt(5.0, escape); // after the fade into the score screen
    headless::setTimeLimit(30.0);
    runDrive(gameContext);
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
    runDrive(gameContext);
    EXPECT_EQ(session.running, 0);
    EXPECT_GE(headless::nowSeconds(), 4.1); // the same three keys as a drive without the switch
    EXPECT_TRUE(headless::scriptDone());
}
} // namespace
