// The menu driver from its start to the exit screen, through the headless machine.
#include <gtest/gtest.h>
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "core/frame_timer.h"
#include "shell/menu_driver.h"
#include "core/settings.h"

namespace {
constexpr int32_t escape = 1;

TEST(MenuDriver, StartsTheGameAndLeavesThroughTheExitScreenOnExit) {
    if (getInterruptVector(0x70) != &tickHandler) installTick();
    headless::reset();
    screen.width = 320;
    screen.height = 200;
    setupScreen(3);
    applyGamma(1.0f);
    makeDefaults(settings);
    // Exit in the main menu picks its last item, "exit"; keep asking until the menu is up.
    for (int32_t i = 1; i <= 60; ++i) headless::tapKeyAt(0.5 * i, escape);
    headless::setTimeLimit(40.0);
    try {
        runMenuDriver(gameContext);
    } catch (const headless::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(currentScreenMode(), ScreenMode::Text);
    EXPECT_NE(headless::rowText(20).find(" Kbytes free"), std::string::npos);
    ASSERT_NE(gameContext.menuBackdrop, nullptr);
    EXPECT_EQ(gameContext.menuBackdrop->width, 320);
    EXPECT_EQ(gameContext.menuBackdrop->height, 200);
    destroyImage(screen.backBuffer);
    screen = Screen{};
    headless::reset();
}
} // namespace
