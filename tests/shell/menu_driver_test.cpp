// The menu driver from its start to the exit screen, through the headless machine.
#include <gtest/gtest.h>
#include "core/settings.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "shell/menu_driver.h"
#include "shell/program_clock.h"
#include "test_game.h"
#include "ui/system_screens.h"

namespace {
constexpr int32_t escape = 1;

TEST(MenuDriver, StartsTheGameAndLeavesThroughTheExitScreenOnExit) {
    TestGame records;
    Screen& screen = records.screen;
    installProgramTick();
    headless::reset();
    screen.width = 320;
    screen.height = 200;
    setupScreen(screen, 3);
    applyGamma(screen, 1.0f);
    registerSystemScreens(records.ui); // as the start-up leaves them for the menu driver
    makeDefaults(records.settings, records.keys, screen.mode);
    // Exit in the main menu picks its last item, "exit"; keep asking until the menu is up.
    for (int32_t i = 1; i <= 60; ++i) headless::tapKeyAt(0.5 * i, escape);
    headless::setTimeLimit(40.0);
    try {
        runMenuDriver(*records.game);
    } catch (const headless::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(currentScreenMode(), ScreenMode::Text);
    EXPECT_NE(headless::rowText(20).find(" Kbytes free"), std::string::npos);
    ASSERT_NE(records.art.menuBackdrop, nullptr);
    EXPECT_EQ(records.art.menuBackdrop->width, 320);
    EXPECT_EQ(records.art.menuBackdrop->height, 200);
    destroyImage(screen.backBuffer);
    headless::reset();
}
} // namespace
