// The menu widget, the transitions and the options screen driven by keys.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "key_script.h"
#include "menu_fixture.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "render/game_context.h"
#include "settings/private_folder.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/options_screen.h"
#include "test_game.h"

namespace {

using namespace scan;

// Plays scripted keys into the menu widget, the menu screens, the transitions and the options
// screen, then checks what they return, draw and store. These calls block until a key or their own
// end stops them, so a test queues its taps on the virtual clock first and calls the screen
// afterwards. The drawn result is read from the fixture's back buffer, the settings from the
// shared records and from options.cfg. That file lies in the working directory and outlives a
// test, so it is removed before and after each one.
class KeyedScreen : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        resetKeys();
        std::remove("options.cfg");
        makeDefaults(settings, keys, screen.mode);
        pollControls(ui);
        pollControls(ui);
    }
    void TearDown() override { std::remove("options.cfg"); }
};

TEST_F(KeyedScreen, MenuRunMovesWrapsAndChooses) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        int32_t result;
    };
    // Results count from 1. Three downs over three items go 1, 2, 3 and back to 1, while Esc gives
    // 3 from any line.
    const Case cases[] = {
        {"select the first", {enter}, 1},
        {"up from the first wraps to the last", {up, enter}, 3},
        {"down past the last wraps to the first", {down, down, down, enter}, 1},
        {"down twice", {down, down, enter}, 3},
        {"exit picks the last whatever is selected", {down, esc}, 3},
        {"keys with no menu meaning are ignored", {left, right, a, enter}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops keys the previous case left over, which would otherwise steer this menu.
        resetKeys();
        ScreenFixture fixture(screen, font, 320, 200);
        Menu menu;
        menuReset(menu);
        for (const char* item : {"one", "two", "three"}) menuAdd(menu, item);
        menuLayout(menu, ui, -1, 2);
        tapKeys(c.keys);
        EXPECT_EQ(menuRun(menu, ui), c.result);
        EXPECT_EQ(menu.selected, c.result);
    }
}

TEST_F(KeyedScreen, SelectedItemFramePulses) {
    ScreenFixture fixture(screen, font, 320, 200);
    Menu menu;
    menuReset(menu);
    for (const char* item : {"one", "two"}) menuAdd(menu, item);
    menuLayout(menu, ui, -1, 2);
    tapKeys({down, enter});
    EXPECT_EQ(menuRun(menu, ui), 2);
    // The last pass drew item 2's frame in the pink ramp and item 1's in black.
    const int32_t x = (320 - 150) / 2;
    EXPECT_EQ(fixture.at(x + 2, menu.top + 2), 255);
    // Items are 18 rows apart, so this is the same spot of the second frame, at column 85 + 2. The
    // shade depends on the moment the menu ended, so any of the twelve colours from 84 to 95 will
    // do.
    int32_t pulse = fixture.at(x + 2, menu.top + 18 + 2);
    EXPECT_GE(pulse, 84);
    EXPECT_LE(pulse, 95);
}

TEST_F(KeyedScreen, MenuScreensReturnTheirWayBackOnExit) {
    struct Case {
        MenuKind kind;
        int32_t width, height, last;
        int32_t firstItemRow;
    };
    // Esc picks the last item, so the expected result is also the number of items: five on the
    // main menu, four on the arcade one.
    const Case cases[] = {{MenuKind::Main, 320, 200, 5, 87},
                          {MenuKind::Main, 640, 480, 5, 200},
                          {MenuKind::Arcade, 320, 200, 4, 87},
                          {MenuKind::SaveSlots, 640, 480, 5, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        resetKeys();
        ScreenFixture fixture(screen, font, c.width, c.height);
        tapKeys({esc});
        EXPECT_EQ(runMenuScreen(ui, c.kind), c.last);
        std::vector<int32_t> rows = fixture.rowStarts(glyphColour(2));
        ASSERT_FALSE(rows.empty());
        // Titled screens have their title on row 10 above the items.
        EXPECT_EQ(rows[c.kind == MenuKind::Main ? 0 : 1], c.firstItemRow);
    }
}

TEST_F(KeyedScreen, TransitionsEndOnThePictureOrBlackAndDropKeys) {
    struct Case {
        int32_t width, height, mode, endColour;
        double seconds; // the order values run to 68 or 92 at 50 units a second
    };
    // The order values give 68 / 50 = 1.36 s and 92 / 50 = 1.84 s, and each expected time is 0.02
    // s above that. Reveal must end on the filled picture, colour 9, and Cover on black, 255.
    const Case cases[] = {{320, 200, Reveal, 9, 1.38}, {320, 200, Cover, 255, 1.38}, {640, 480, Reveal, 9, 1.86}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " mode " << c.mode);
        resetKeys();
        ScreenFixture fixture(screen, font, c.width, c.height);
        fixture.fill(9);
        // The taps go down 60 and 180 ms from now, well inside the shortest transition, so an
        // empty readKey afterwards means they were dropped and not merely late.
        tapKeys({a, enter});
        double start = virtualSeconds();
        screenTransition(ui, c.mode);
        EXPECT_NEAR(virtualSeconds() - start, c.seconds, 0.05);
        EXPECT_EQ(fixture.at(0, 0), c.endColour);
        EXPECT_EQ(fixture.at(c.width - 1, c.height - 1), c.endColour);
        EXPECT_EQ(readKey(), "");
    }
}

TEST_F(KeyedScreen, ClosingTheWindowDuringATransitionEndsTheProgram) {
    resetKeys();
    ScreenFixture fixture(screen, font, 320, 200);
    fixture.fill(9);
    tapKeys({a});
    headless::requestClose();
    // Stays -1 if the transition returns normally, so the check for 0 passes only when the exit
    // was really thrown.
    int32_t code = -1;
    try {
        screenTransition(ui, Cover);
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0) << "the close request was dropped with the other keys";
}

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, which the
// caller's size check then reports.
std::vector<char> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(KeyedScreen, RedefinitionRefusesUsedKeysAndKeepsEnterAndEsc) {
    ScreenFixture fixture(screen, font, 320, 200);
    // Line 7, then: q for up-accelerate; q again, Enter and Esc are refused for down-brake;
    // then the remaining eleven, and Esc to leave.
    std::vector<int32_t> typed{down, down, down, down, down, down, enter, q, q, enter, esc, w,
                               e,    r,    t,    a,    s,    d,    f,     g, h, j,     esc};
    // The reveal takes 1.38 s and drops keys that arrive during it, so the first tap waits until
    // it is over.
    tapKeys(typed, 1.5);
    runOptionsScreen(ui, settings);
    // Slots in the order the prompts ask for them: 1 2 3 4 7 8 10 9 12 11 13 14.
    const int32_t expected[19] = {q, w, e, r, enter, esc, t, a, d, s, g, f, h, j, 0, 0, 0, 0, 0};
    // Slots 5 and 6 have no prompt and keep Enter and Esc. Slot 10 is asked before slot 9, so the
    // seventh accepted key, s, lands in 10 and the eighth, d, in 9; f and g swap in the same way
    // between 12 and 11.
    for (int slot = 1; slot <= 19; ++slot) EXPECT_EQ(keys.binding[slot - 1], expected[slot - 1]) << slot;
    std::vector<char> saved = readFile("options.cfg");
    // Stops the test on a short file, since the comparison below reads 76 bytes, the 19 bindings
    // of four bytes each at its start.
    ASSERT_EQ(saved.size(), 368u);
    EXPECT_EQ(std::memcmp(saved.data(), &keys, 76), 0);
}

TEST_F(KeyedScreen, OptionLinesChangeTheSettingsAndResetRestoresEverything) {
    ScreenFixture fixture(screen, font, 320, 200);
    // A score and a binding unlike the defaults: the first visit must leave them alone, and the
    // reset in the second must replace them.
    settings.highScores[0].score = 12345;
    bindKey(keys, TurnLeft, 0);
    bindKey(keys, TurnLeft, scan::q);
    sound.channels[0].musicOn = -1;

    // Gamma four times round, detail, music and time flipped, weather twice, then leave with Esc.
    tapKeys({enter, enter, enter, down, enter, down, enter, down, enter, down, enter, enter, esc}, 1.5);
    runOptionsScreen(ui, settings);
    // Three presses from 1.0 go to 0.8, 0.6 and then round to 1.2.
    EXPECT_EQ(settings.gamma, 1.2f);
    EXPECT_EQ(settings.lowDetail, -1);
    EXPECT_EQ(settings.musicOn, 0);
    EXPECT_EQ(sound.channels[0].musicOn, 0); // the music switch follows at once
    EXPECT_EQ(settings.daytime, -1);
    EXPECT_EQ(settings.weather, -1);
    // Starts from zeros, so a match with the record in memory can only come from what the screen
    // wrote to disk.
    Settings onDisk{};
    loadSettings(onDisk, keys, screen.mode);
    EXPECT_EQ(std::memcmp(&onDisk, &settings, sizeof onDisk), 0);

    // Up from line 1 wraps to "return"; one more up is "reset defaults"; Select on "return" leaves.
    tapKeys({up, up, enter, down, enter}, 1.5);
    runOptionsScreen(ui, settings);
    EXPECT_EQ(settings.highScores[0].score, 700);
    EXPECT_EQ(settings.gamma, 1.0f);
    EXPECT_EQ(settings.musicOn, -1);
    EXPECT_EQ(sound.channels[0].musicOn, -1);
    EXPECT_EQ(settings.lowDetail, 0);
    EXPECT_EQ(keys.binding[TurnLeft - 1], 75);
}

} // namespace

namespace {

TEST_F(KeyedScreen, OptionsScreenRunsAtMostThirtyPassesASecond) {
    ScreenFixture fixture(screen, font, 320, 200);
    tapKeys({esc}, 2.5); // a second of the page after its reveal
    headless::setFrameCapture(true);
    runOptionsScreen(ui, settings);
    headless::setFrameCapture(false);
    // Frames of the page itself show line 1's red bar (the transitions' frames come 20 ms apart).
    std::vector<double> times;
    for (const headless::Frame& frame : headless::capturedFrames())
        if (frame.pixels[40 * 320 + 116] == 9) times.push_back(static_cast<double>(frame.timeNanos) / 1e9);
    ASSERT_GT(times.size(), 40u);
    // Only the first half is compared: frames near the end may belong to a transition, whose 20 ms
    // steps are shorter than the 33.3 ms asked for here.
    for (size_t i = 1; i < times.size() / 2; ++i) {
        EXPECT_GE(times[i] - times[i - 1], 1.0 / 30.0 - 1e-6) << i;
        EXPECT_LE(times[i] - times[i - 1], 1.0 / 30.0 + 0.003) << i;
    }
}

} // namespace
