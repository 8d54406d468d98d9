// Hourglass, progress bar, opening animation, and the exit and fatal-error text screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "key_script.h"
#include "menu_fixture.h"
#include "platform/console.h"
#include "platform/console_echo.h"
#include "platform/headless/headless.h"
#include "test_game.h"
#include "ui/system_screens.h"
#include "ui/system_screens_picture.h"

namespace {

// The names the tests use bare, such as screen, font, ui and art, come in with TestGame.
// GoogleTest builds a new fixture object for each test.
class SystemScreens : public ::testing::Test, public TestGame {};

TEST_F(SystemScreens, HourglassAndProgressBar) {
    resetKeys();
    ScreenFixture fixture(screen, font, 320, 200);
    // 9 is neither of the colours expected below, so the corner reading 255 shows that it was
    // repainted.
    fixture.fill(9);
    showHourglass(ui);
    EXPECT_EQ(fixture.at(0, 0), 255);
    // A span is the first and last x of a colour in a row, gaps included. The glass is centred on
    // x = 160: 160 - 6 and 160 + 6 here, 160 - 1 and 160 + 1 at the waist.
    EXPECT_EQ(fixture.span(91, 1), std::make_pair(154, 166));  // top rim
    EXPECT_EQ(fixture.span(100, 1), std::make_pair(159, 161)); // the waist
    EXPECT_EQ(fixture.at(160, 100), 255);
    EXPECT_EQ(fixture.span(105, 1), std::make_pair(155, 165)); // sand in the lower bulb
    EXPECT_EQ(fixture.at(158, 105), 1);
    EXPECT_EQ(fixture.at(157, 105), 255);

    showProgress(ui, 0.0f);
    // At 0 percent one column is still painted, at x = 32; the full bar ends 256 pixels further
    // on. Row 185 is its last, and a row without the colour gives -1, -1.
    EXPECT_EQ(fixture.span(180, 5), std::make_pair(32, 32));
    showProgress(ui, 100.0f);
    EXPECT_EQ(fixture.span(180, 5), std::make_pair(32, 288));
    EXPECT_EQ(fixture.span(185, 5), std::make_pair(32, 288));
    EXPECT_EQ(fixture.span(186, 5), std::make_pair(-1, -1));
}

TEST_F(SystemScreens, OpeningAnimationAreaAndSlideIn) {
    struct Case {
        int32_t width, height, left, top, slideEnd;
    };
    for (Case c : {Case{320, 200, 46, 45, 2}, Case{640, 480, 92, 130, 5}}) {
        SCOPED_TRACE(c.width);
        resetKeys();
        ScreenFixture fixture(screen, font, c.width, c.height);
        art.menuBackdrop = createImage(c.width, c.height);
        // A flat colour 3 makes the backdrop easy to tell from the animation: once the bottom left
        // pixel is 3, the slide has come in from below.
        drawFilledBox(*art.menuBackdrop, 0, 0, c.width - 1, c.height - 1, 3);
        headless::setFrameCapture(true);
        runOpeningAnimation(ui);
        headless::setFrameCapture(false);
        // Both start past the screen's edge, so an animation that paints nothing fails the checks.
        // Over the frames they shrink to the leftmost and topmost pixel painted in any of them.
        int32_t left = c.width, top = c.height;
        for (const headless::Frame& frame : headless::capturedFrames()) {
            if (frame.pixels[static_cast<size_t>(c.height - 1) * static_cast<size_t>(c.width)] == 3)
                break; // the slide began
            for (int32_t y = 0; y < c.height; ++y)
                for (int32_t x = 0; x < c.width; ++x)
                    if (frame.pixels[static_cast<size_t>(y * c.width + x)] != 255) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                    }
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        // The slide stops short of the top by one step less than a whole one.
        EXPECT_EQ(fixture.at(0, c.slideEnd - 1), 255);
        EXPECT_EQ(fixture.at(0, c.slideEnd), 3);
        // The image belongs to this case; the pointer is cleared so that art does not keep a
        // destroyed image.
        destroyImage(art.menuBackdrop);
        art.menuBackdrop = nullptr;
    }
}

TEST_F(SystemScreens, ExitScreenPaintsThePictureAndWaitsForAKey) {
    struct Case {
        bool key;
        double atMost, atLeast;
    };
    // With a key tapped at 0.5 s the screen must end soon after it; without one it must end by
    // itself, between 3.5 and 5 s. These are absolute clock readings, so each case relies on
    // resetKeys to start the time again.
    for (Case c : {Case{true, 1.0, 0.4}, Case{false, 5.0, 3.5}}) {
        resetKeys();
        consoleSetColour(14, 1); // as the device selection leaves them
        if (c.key) headless::tapKeyAt(0.5, 57);
        // The headless platform throws ProgramExit where the program would end. If the screen
        // merely returned, code would stay -1 and fail.
        int32_t code = -1;
        try {
            runExitScreen(ui);
        } catch (const headless::ProgramExit& exit) {
            code = exit.code;
        }
        EXPECT_EQ(code, 0);
        EXPECT_LE(headless::nowSeconds(), c.atMost);
        EXPECT_GE(headless::nowSeconds(), c.atLeast);
    }
    // A picture cell is two characters wide: cell (r, q) lies in console row r + 2, columns 2q + 1
    // and 2q + 2, so q = 38 fills columns 77 and 78. The ASSERTs stop at the first wrong cell
    // instead of reporting up to 1404.
    for (int32_t r = 0; r < 18; ++r) {
        for (int32_t q = 0; q < 39; ++q) {
            for (int32_t half : {0, 1}) {
                ConsoleCell cell = headless::cell(r + 2, 2 * q + 1 + half);
                ASSERT_EQ(cell.background, exitPictureColour(r, q)) << r << "," << q;
                ASSERT_EQ(cell.character, ' ');
            }
        }
        EXPECT_EQ(headless::cell(r + 2, 79).background, 0); // the 40th cell is not shown
        EXPECT_EQ(headless::cell(r + 2, 80).background, 0);
    }
    // Row 20 is the one right below the picture, whose last row is 17 + 2 = 19.
    std::string memory = headless::rowText(20);
    EXPECT_NE(memory.find(" Kbytes free"), std::string::npos);
    EXPECT_TRUE(memory[0] >= '0' && memory[0] <= '9');
    EXPECT_EQ(headless::cell(20, 1).foreground, 7);
    EXPECT_EQ(headless::cell(1, 1).background, 0);
    EXPECT_EQ(headless::cell(25, 80).background, 0);
    // On a terminal the picture comes out in colour: black on blue for the sky.
    EXPECT_NE(consoleAnsiText().find("\x1b[30;44m  "), std::string::npos);
}

TEST_F(SystemScreens, FatalErrorReport) {
    resetKeys();
    int32_t code = -1;
    try {
        reportFatalError(ui, "Out of memory (raw_data)");
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 1);
    // rfind with position 0 can match at the start alone, so this tests how the row begins and
    // lets anything follow.
    EXPECT_EQ(headless::rowText(1).rfind("Fatal error report", 0), 0u);
    EXPECT_EQ(headless::cell(1, 1).foreground, 4);
    EXPECT_EQ(headless::rowText(2).rfind("Out of memory (raw_data)", 0), 0u);
    EXPECT_EQ(headless::cell(2, 1).foreground, 7);
    EXPECT_NE(headless::rowText(3).find(" Kbytes free"), std::string::npos);
}

} // namespace
