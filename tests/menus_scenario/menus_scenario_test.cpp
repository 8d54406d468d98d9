// The whole game from the first menu to the exit screen: options changed and saved, a key
// redefined, an arcade drive paused and ended, its score in the table and in options.cfg.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings.h"
#include "platform/headless/headless.h"
#include "render/screen.h"
#include "settings/private_folder.h"
#include "shell/menu_driver.h"
#include "shell/program_clock.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

constexpr int32_t esc = 1, enter = 28, up = 72, down = 80;

struct Timeline {
    double at = 9.0; // after the opening animation and the backdrop's slide
    void tap(int32_t scancode, double gapAfter = 0.5) {
        headless::tapKeyAt(at, scancode, 0.1);
        at += gapAfter;
    }
};

std::vector<uint8_t> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class MenusScenario : public ::testing::Test, public TestGame {};

TEST_F(MenusScenario, OptionsThenAnArcadeDriveThenTheHighScores) {
    headless::reset();
    installProgramTick();
    headless::setTimeLimit(900.0);
    // A table of negative scores, so that even a drive that scores nothing enters it first. No
    // file may hold them (one that did would be damaged), so the records start with them.
    std::remove("options.cfg");
    makeDefaults(settings, keys, screen.mode);
    for (int n = 0; n < 8; ++n) settings.highScores[n].score = -1 - n;
    std::memcpy(settings.highScores[0].date, "01-01-1990", 11);
    screen.width = 320;
    screen.height = 200;
    setupScreen(screen, 3);

    Timeline player;
    // Main menu: "options" (cover, then the options page opens with its reveal).
    player.tap(down);
    player.tap(down);
    player.tap(enter, 3.5);
    // Detail, music and time flipped.
    player.tap(down);
    player.tap(enter);
    player.tap(down);
    player.tap(enter);
    player.tap(down);
    player.tap(enter);
    // "redefine controls": the same keys again, but right shift for smooth movement.
    player.tap(down);
    player.tap(down);
    player.tap(down);
    player.tap(enter);
    for (int32_t scancode : {72, 80, 75, 77, 31, 19, 57, 17, 15, 44, 35, 54}) player.tap(scancode, 0.3);
    player.tap(esc, 3.5); // leave: saved, cover, then the main menu's reveal
    // "arcade mode", "play 2 min.": cover, the city, the drive's reveal.
    player.tap(enter);
    player.tap(enter, 12.0);
    player.tap(esc, 2.0);   // pause
    player.tap(esc, 3.0);   // "end game" is the last item
    player.tap(enter, 4.0); // past the score screen, cover and the main menu's reveal
    // "arcade mode", "high scores": the table types itself out in about five seconds.
    player.tap(enter);
    player.tap(down);
    player.tap(down);
    player.tap(enter, 8.0);
    player.tap(esc, 4.0);
    player.tap(esc); // the main menu's way back: the exit screen

    int32_t code = -1;
    try {
        runMenuDriver(*game);
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(headless::scriptDone());

    std::vector<uint8_t> bytes = readFile("options.cfg");
    ASSERT_EQ(bytes.size(), 368u);
    Settings saved{};
    std::memcpy(&saved, bytes.data(), sizeof saved);
    EXPECT_EQ(saved.lowDetail, -1);
    EXPECT_EQ(saved.musicOn, 0);
    EXPECT_EQ(saved.daytime, -1);
    EXPECT_EQ(saved.weather, -1);
    EXPECT_EQ(saved.bindings[SmoothMovement - 1], 54);
    EXPECT_EQ(saved.bindings[Accelerate - 1], 72);
    EXPECT_EQ(saved.bindings[Screenshot - 1], 0); // the redefinition gives only the twelve back
    // The drive's score (nothing earned) went in first with today's date; the rest moved down.
    EXPECT_EQ(saved.highScores[0].score, 0);
    EXPECT_NE(std::string(highScoreDate(saved.highScores[0])), "01-01-1990");
    EXPECT_EQ(saved.highScores[1].score, -1);
    EXPECT_EQ(std::string(highScoreDate(saved.highScores[1])), "01-01-1990");
    EXPECT_EQ(settings.highScores[0].score, 0);
}

} // namespace
