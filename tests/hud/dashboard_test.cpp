// Dashboard: seven-segment characters, the read-outs of both layouts, needles, hands and top speed.
#include <cmath>
#include "hud_fixture.h"
#include "hud/dashboard.h"

namespace {

// Midpoints of the seven segments of a character at (0, 0), bit by bit.
struct Point {
    int x, y;
};
// The index is the segment's bit: 0 upper left, 1 top, 2 upper right, 3 lower right, 4 bottom, 5
// lower left, 6 middle. The character '1' has pattern 12, bits 2 and 3, which are the two segments
// on the right.
constexpr Point largeMidpoints[7] = {{0, 2}, {2, 0}, {5, 2}, {5, 6}, {2, 8}, {0, 6}, {2, 4}};
constexpr Point smallMidpoints[7] = {{0, 1}, {2, 0}, {4, 1}, {4, 5}, {2, 6}, {0, 5}, {2, 3}};

// Each test starts with no dashboard images and a running engine, then picks its layout with
// useScreen. Read-outs are checked by drawing the whole dashboard and comparing an area of it with
// the same text drawn alone.
class DashboardTest : public HudTest {
protected:
    void SetUp() override {
        gameContext.dashboardPanel = nullptr;
        gameContext.portraitFrame = nullptr;
        gameContext.leftHand = nullptr;
        gameContext.rightHand = nullptr;
        // The game's flags use -1 for on and 0 for off; the tests below set them the same way.
        session.car.engineOn = -1;
        session.wiperAngle = 3.2044f;
    }

    // What drawSegmentText alone draws at (x, y), as the region of width w.
    std::string segmentsAlone(int x, int y, int w, const std::string& text, uint8_t colour) {
        // Both helpers clear the screen first and return the pixels as a string, so one may follow
        // the other in either order and the first result survives the second drawing. The corners
        // given to region are inclusive: y + 8 takes in the ninth row, where a large character has
        // its bottom segment.
        clearScreen();
        drawSegmentText(x, y, text, colour);
        return region(x, y, x + w, y + 8);
    }

    // Returns only the asked area of a complete dashboard. Comparing it whole with segmentsAlone
    // also fails if another part of the dashboard draws into that area.
    std::string dashboardRegion(int x, int y, int w) {
        clearScreen();
        drawDashboard(session);
        return region(x, y, x + w, y + 8);
    }
};

} // namespace

TEST_F(DashboardTest, SegmentCharactersLightTheirSegments) {
    struct Case {
        char c;
        int bits;
    };
    // 'A' and '#' expect 64, the middle bar alone, while 'a' has a full pattern of its own: upper
    // case is not folded to lower case. The '.' is the lower left segment alone, and a space
    // lights nothing.
    const Case cases[] = {{'0', 63},  {'o', 63}, {'1', 12},  {'2', 118}, {'3', 94},  {'4', 77},  {'5', 91},
                          {'6', 123}, {'7', 14}, {'8', 127}, {'9', 95},  {'a', 111}, {'e', 115}, {'h', 109},
                          {'r', 96},  {'y', 93}, {'_', 16},  {'.', 32},  {' ', 0},   {'A', 64},  {'#', 64}};
    for (int width : {640, 320}) {
        useScreen(width, width == 320 ? 200 : 480);
        const Point* mid = width == 320 ? smallMidpoints : largeMidpoints;
        for (Case c : cases) {
            clearScreen();
            drawSegmentChar(10, 10, c.c, 55);
            for (int bit = 0; bit < 7; ++bit) {
                // Dark segments are checked as well as lit ones, so a character with one segment
                // too many fails too.
                EXPECT_EQ(pixel(10 + mid[bit].x, 10 + mid[bit].y) == 55, ((c.bits >> bit) & 1) != 0)
                    << "'" << c.c << "' segment " << bit << " on " << width;
            }
        }
    }
}

TEST_F(DashboardTest, SegmentTextAdvancesPerCharacterIncludingTheColon) {
    struct Case {
        int width, advance;
    };
    // The colon takes a full character's advance. On the large screen it starts at 10 + 2 * 7 =
    // 24, the following '0' at 31 and the '5' at 38; a narrower colon would shift both digits away
    // from the pixels sampled below.
    for (Case c : {Case{640, 7}, Case{320, 6}}) {
        useScreen(c.width, c.width == 320 ? 200 : 480);
        drawSegmentText(10, 10, "12:05", 55);
        int colon = 10 + 2 * c.advance;
        EXPECT_EQ(pixel(colon + 2, 13), 55);
        EXPECT_EQ(pixel(colon + 2, 16), 55);
        EXPECT_EQ(countColour(colon, 10, colon + c.advance - 1, 18, 55), 2);
        const Point* mid = c.width == 320 ? smallMidpoints : largeMidpoints;
        EXPECT_NE(pixel(10 + 4 * c.advance + mid[5].x, 10 + mid[5].y), 55) << "the 5's lower-left is dark";
        EXPECT_EQ(pixel(10 + 4 * c.advance + mid[3].x, 10 + mid[3].y), 55);
        EXPECT_NE(pixel(10 + 3 * c.advance + mid[6].x, 10 + mid[6].y), 55) << "the 0 has no middle bar";
    }
}

// The length is a minimum: longer text comes back whole instead of being cut, and empty text
// becomes all zeros.
TEST_F(DashboardTest, PaddingWithZeros) {
    EXPECT_EQ(padWithZeros("7", 4), "0007");
    EXPECT_EQ(padWithZeros("123456", 4), "123456");
    EXPECT_EQ(padWithZeros("", 2), "00");
}

TEST_F(DashboardTest, MeterAndScoreReadOutsInBothLayouts) {
    struct Case {
        int width, x, meterY, scoreY, digits;
        int meter, score;
        const char* meterText;
        const char* scoreText;
    };
    // The large layout pads to four digits and the small one to five. 123456 is longer than the
    // padding and has to appear in full.
    for (Case c : {Case{640, 589, 342, 354, 4, 7, 1234, "0007", "1234"},
                   Case{320, 280, 144, 170, 5, 7, 42, "00007", "00042"},
                   Case{640, 589, 342, 354, 4, 123456, 0, "123456", "0000"}}) {
        useScreen(c.width, c.width == 320 ? 200 : 480);
        session.meter = c.meter;
        session.score = c.score;
        // Wide enough for six characters at the large layout's advance of 7, so the six-digit
        // meter fits; after shorter numbers the rest of the area must be blank.
        int w = 7 * 6;
        EXPECT_EQ(dashboardRegion(c.x, c.meterY, w), segmentsAlone(c.x, c.meterY, w, c.meterText, 5)) << c.meter;
        EXPECT_EQ(dashboardRegion(c.x, c.scoreY, w), segmentsAlone(c.x, c.scoreY, w, c.scoreText, 5)) << c.score;
        session.car.engineOn = 0;
        clearScreen();
        drawDashboard(session);
        EXPECT_EQ(countColour(c.x, c.meterY, c.x + w, c.meterY + 8, 5), 0) << "dark with the engine off";
        // The next case compares a lit meter again, so the engine has to be back on.
        session.car.engineOn = -1;
    }
}

TEST_F(DashboardTest, SpeedReadOutWithEngineOffAndInReverse) {
    cab.vx = 0.3f; // 60 km/h
    struct Case {
        int width;
        bool engineOn;
        bool reverse;
        const char* text;
    };
    // With the engine off the large layout leaves the speed blank and the small one writes "off";
    // reverse shows " r " on both, whatever the speed.
    for (Case c : {Case{640, true, false, "060"},
                   Case{640, false, false, ""},
                   Case{640, true, true, " r "},
                   Case{320, true, false, "060"},
                   Case{320, false, false, "off"},
                   Case{320, true, true, " r "}}) {
        useScreen(c.width, c.width == 320 ? 200 : 480);
        session.car.engineOn = c.engineOn ? -1 : 0;
        session.car.reverseGear = c.reverse ? -1 : 0;
        int x = c.width == 320 ? 138 : 284;
        int y = screen.height - (c.width == 320 ? 8 : 18);
        // Only the read-out's own colour: the needles cross the area in other colours.
        clearScreen();
        drawDashboard(session);
        std::string drawn = region(x, y, x + 20, y + 8);
        std::string alone = segmentsAlone(x, y, 20, c.text, 55);
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i] == 55, alone[i] == 55) << "'" << c.text << "' on " << c.width << " at " << i;
        }
    }
}

// On the large dashboard the needle goes to its rest angle when the engine is off or the car is in
// reverse. On the small one it shows the speed in those cases too.
TEST_F(DashboardTest, SpeedometerNeedleRestsOnlyOnTheLargeDashboard) {
    cab.vx = 0.5f; // 100 km/h
    struct Case {
        int width;
        bool engineOn;
        bool reverse;
        bool atRest;
    };
    for (Case c : {Case{640, true, false, false},
                   Case{640, false, false, true},
                   Case{640, true, true, true},
                   Case{320, false, false, false},
                   Case{320, true, true, false}}) {
        useScreen(c.width, c.width == 320 ? 200 : 480);
        session.car.engineOn = c.engineOn ? -1 : 0;
        session.car.reverseGear = c.reverse ? -1 : 0;
        bool large = c.width == 640;
        double cx = large ? 294 : 147, cy = screen.height - (large ? 42 : 16), radius = large ? 31 : 14;
        // 260 km/h spans the whole sweep of 3.7699081 radians from the rest angle. At 100 km/h the
        // angle is 2.84159 + 1.44997 = 4.29156, which puts the large needle's tip at (282, 411);
        // at rest the tip is at (265, 447), since y grows downwards.
        double a = 2.84159 + (c.atRest ? 0 : 100 / 260.0 * 3.7699081);
        clearScreen();
        drawDashboard(session);
        int tipX = static_cast<int>(std::nearbyint(cx + (radius - 1) * std::cos(a)));
        int tipY = static_cast<int>(std::nearbyint(cy + (radius - 1) * std::sin(a)));
        // The box of one pixel around the computed tip allows for rounding in the drawn line.
        EXPECT_GT(countColour(tipX - 1, tipY - 1, tipX + 1, tipY + 1, 1), 0) << c.width << " engine " << c.engineOn;
        // The same spot for the opposite state must be free of the needle's colour, so a needle in
        // the wrong position cannot pass.
        double other = 2.84159 + (c.atRest ? 100 / 260.0 * 3.7699081 : 0);
        int otherX = static_cast<int>(std::nearbyint(cx + (radius - 1) * std::cos(other)));
        int otherY = static_cast<int>(std::nearbyint(cy + (radius - 1) * std::sin(other)));
        EXPECT_EQ(countColour(otherX - 1, otherY - 1, otherX + 1, otherY + 1, 1), 0) << c.width;
    }
}

TEST_F(DashboardTest, BoostAndClockReadOuts) {
    useScreen(640, 480);
    struct Case {
        float boost;
        const char* text;
    };
    // The boost is cut to one decimal, not rounded: 0.75 reads "0.7".
    for (Case c : {Case{0.75f, "0.7"}, Case{1.23f, "1.2"}, Case{0.0f, "0.0"}}) {
        session.car.boost = c.boost;
        // The boost needle crosses the read-out in colour 1; compare the digits' colour only.
        clearScreen();
        drawDashboard(session);
        std::string drawn = region(23, 348, 45, 356);
        std::string alone = segmentsAlone(23, 348, 22, c.text, 55);
        for (size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i] == 55, alone[i] == 55) << c.text;
    }
    // Seconds are cut as well, so 5.99 reads "05", and both halves of the clock are padded to two
    // digits.
    session.clockMinutes = 2;
    session.clockSeconds = 5.99f;
    EXPECT_EQ(dashboardRegion(190, 454, 40), segmentsAlone(190, 454, 40, "02:05", 55));
}

TEST_F(DashboardTest, WarningLightsShowOnlyWhileTheirWarningHolds) {
    useScreen(640, 480);
    struct Case {
        bool engineOn;
        float fuel;
        float temp;
        bool engineCover, fuelCover, tempCover;
    };
    // Colour 2 at a lamp's pixel means that its cover is drawn and the warning is hidden. The fuel
    // value counts what has been used, so the warning comes on as it rises: 0.74 is still covered
    // and 0.75 is not. A temperature of 4.0 already uncovers its lamp.
    for (Case c : {Case{true, 0.0f, 0.0f, true, true, true},
                   Case{false, 0.75f, 4.0f, false, false, false},
                   Case{true, 0.74f, 4.5f, true, true, false}}) {
        session.car.engineOn = c.engineOn ? -1 : 0;
        session.car.fuelUsed = c.fuel;
        session.car.engineTemp = c.temp;
        clearScreen();
        drawDashboard(session);
        EXPECT_EQ(pixel(281, 450) == 2, c.engineCover);
        EXPECT_EQ(pixel(295, 450) == 2, c.fuelCover);
        EXPECT_EQ(pixel(309, 450) == 2, c.tempCover);
    }
}

TEST_F(DashboardTest, HandbrakeHidesTheRightHand) {
    // Each hand is filled with a single colour of its own, so counting that colour tells whether
    // the hand was drawn.
    Image* left = createImage(102, 108);
    Image* right = createImage(102, 108);
    for (int y = 0; y < 108; ++y) {
        for (int x = 0; x < 102; ++x) {
            left->pixels[y * left->pitch + x] = 77;
            right->pixels[y * right->pitch + x] = 78;
        }
    }
    gameContext.leftHand = left;
    gameContext.rightHand = right;
    for (int width : {640, 320}) {
        useScreen(width, width == 320 ? 200 : 480);
        // The key table is indexed by scancode minus one. The key has to be released here because
        // the previous width leaves it pressed.
        keyState.down[Handbrake - 1] = 0;
        clearScreen();
        drawDashboard(session);
        EXPECT_GT(countAll(77), 0);
        EXPECT_GT(countAll(78), 0);
        keyState.down[Handbrake - 1] = -1;
        clearScreen();
        drawDashboard(session);
        EXPECT_GT(countAll(77), 0) << width;
        EXPECT_EQ(countAll(78), 0) << width;
    }
    // The context still points at these images, so the pointers are cleared before the images are
    // destroyed.
    gameContext.leftHand = nullptr;
    gameContext.rightHand = nullptr;
    destroyImage(left);
    destroyImage(right);
}

// drawDashboard itself updates the top speed, at 200 km/h per unit of velocity: 0.6 gives 120, and
// the later 0.1, only 20 km/h, must not lower it.
TEST_F(DashboardTest, TopSpeedNeverDecreases) {
    useScreen(320, 200);
    cab.vx = 0.6f;
    drawDashboard(session);
    EXPECT_EQ(session.topSpeed, 120);
    cab.vx = 0.1f;
    drawDashboard(session);
    EXPECT_EQ(session.topSpeed, 120);
}

TEST_F(DashboardTest, HugeNumbersStayInsideTheBackBuffer) {
    for (int width : {640, 320}) {
        useScreen(width, width == 320 ? 200 : 480);
        session.meter = 123456789;
        session.score = -2147483647;
        session.clockMinutes = 99999;
        session.car.boost = 1.65f;
        cab.vx = 1e6f;
        drawDashboard(session);
        // Starts three columns from the right edge and two rows from the bottom, so nearly all of
        // the text falls outside the screen.
        drawSegmentText(width - 3, screen.height - 2, "88888888", 5);
        // 1e6 * 200 still fits in a 32-bit integer, so the exact value can be expected.
        EXPECT_EQ(session.topSpeed, 200000000);
    }
}

TEST_F(DashboardTest, HalfSizePutTakesEveryOtherPixelAndClipsAtEveryEdge) {
    // Images narrower and wider than sixteen halved pixels, placed inside, across each edge and
    // wholly off the screen; clear pixels (every seventh) keep the screen's own.
    useScreen(320, 200);
    struct Case {
        int width, height, x, y;
    };
    // Sizes are halved downwards: 33x9 becomes 16x4. The 80x40 image becomes 40x20 and ends
    // exactly at the corner (319, 199), while 81x41 at (-17, -5) loses its first 17 columns and 5
    // rows. The last two lie wholly off the left and right sides.
    for (Case c : {Case{12, 6, 5, 7},
                   Case{33, 9, 40, 20},
                   Case{80, 40, 280, 180},
                   Case{81, 41, -17, -5},
                   Case{64, 64, 300, 3},
                   Case{50, 10, -30, 190},
                   Case{40, 10, 400, 10}}) {
        Image* image = createImage(c.width, c.height);
        for (int j = 0; j < c.height; ++j)
            for (int i = 0; i < c.width; ++i)
                image->pixels[j * image->pitch + i] =
                    static_cast<uint8_t>((i * 5 + j * 3) % 7 == 0 ? 0 : 1 + (i * 13 + j) % 250);
        // The background repeats every 251 pixels, which does not divide the row of 320, so
        // neighbouring rows differ and a misplaced pixel shows.
        for (int k = 0; k < 320 * 200; ++k)
            screen.backBuffer->pixels[(k / 320) * screen.pitch + k % 320] = static_cast<uint8_t>(k % 251);
        // Taken before the image is put, then changed pixel by pixel below into the picture that
        // putHalfSize should leave.
        std::string expected = region(0, 0, 319, 199);
        for (int j = 0; j < c.height / 2; ++j) {
            for (int i = 0; i < c.width / 2; ++i) {
                int x = c.x + i, y = c.y + j;
                uint8_t colour = image->pixels[2 * j * image->pitch + 2 * i];
                // Colour 0 is transparent, and clipping is decided for each pixel on its own,
                // which gives a plain reference for every edge.
                if (x >= 0 && y >= 0 && x < 320 && y < 200 && colour != 0)
                    expected[static_cast<size_t>(y * 320 + x)] = static_cast<char>(colour);
            }
        }
        putHalfSize(*image, c.x, c.y);
        // Compared as a bool, so that a failure prints the case and not two strings of 64000
        // pixels.
        EXPECT_TRUE(region(0, 0, 319, 199) == expected) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        destroyImage(image);
    }
}
