// Where the menu box, its items, the title band and scaled artwork land on both screens.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "render/game_context.h"
#include "test_game.h"
#include "ui/menu.h"

namespace {

// Checks, pixel by pixel, where the menu box, the title band, a scaled image, the tint and single
// points land. A test puts a ScreenFixture over the shared records, calls the drawing function and
// reads the back buffer through at, rowStarts and span. Menus go through menuReset, menuAdd and
// menuLayout in that order, as the layout needs the final item count. Backgrounds are filled with
// a colour the drawing doesn't use, so an untouched pixel can be told from a drawn one.
class MenuWidget : public ::testing::Test, public TestGame {};
class PageHelpers : public ::testing::Test, public TestGame {};

TEST_F(MenuWidget, AddsAtMostTenItems) {
    Menu menu;
    menuReset(menu);
    for (int i = 1; i <= 11; ++i) menuAdd(menu, "item " + std::to_string(i));
    EXPECT_EQ(menu.count, 10);
    // The eleventh item is refused and does not replace the tenth.
    EXPECT_EQ(menu.items[9].view(), "item 10");
    EXPECT_EQ(menu.selected, 1);
}

TEST_F(MenuWidget, CentredLayoutOnBothScreens) {
    struct Case {
        int32_t width, height, items;
        int32_t top;
        std::vector<int32_t> textRows;
    };
    // The box is 18 rows an item and centred: (200 - 5 * 18) / 2 = 55, (480 - 90) / 2 = 195 and
    // (200 - 18) / 2 = 91. Text starts 5 rows below the top, then every 18 rows.
    const Case cases[] = {
        {320, 200, 5, 55, {60, 78, 96, 114, 132}},
        {640, 480, 5, 195, {200, 218, 236, 254, 272}},
        {320, 200, 1, 91, {96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ScreenFixture fixture(screen, font, c.width, c.height);
        fixture.fill(50);
        // Half brightness of colour 50 is 60 in this table; nothing else is shaded.
        art.shadeTable.assign(art.shadeTable.size(), 0);
        // Entries lie at colour * 17 + level, here 50 * 17 + 8 = 858. The others are 0, so a wrong
        // level, or darkening a pixel twice, shows up as 0 instead of 60.
        art.shadeTable[50 * 17 + 8] = 60;
        Menu menu;
        menuReset(menu);
        for (int i = 0; i < c.items; ++i) menuAdd(menu, "abc");
        EXPECT_EQ(menuLayout(menu, ui, -1, 2), c.items);
        EXPECT_EQ(menu.top, c.top);
        EXPECT_EQ(menu.width, 150);
        EXPECT_EQ(fixture.rowStarts(glyphColour(2)), c.textRows);
        const int32_t x = (c.width - 150) / 2;
        // The last row of the box itself, not one past it: with five items on the small screen the
        // box covers rows 55 to 145 and the outline lies on 54 and 146.
        const int32_t bottom = c.top + 18 * c.items;
        // Darkened box, corners included, inside a colour-2 outline one pixel out.
        EXPECT_EQ(fixture.at(x, c.top), 60);
        EXPECT_EQ(fixture.at(x + 150, bottom), 60);
        EXPECT_EQ(fixture.at(x - 1, c.top - 1), 2);
        EXPECT_EQ(fixture.at(x + 151, bottom + 1), 2);
        EXPECT_EQ(fixture.at(x - 2, c.top), 50);
        EXPECT_EQ(fixture.at(x, bottom + 2), 50);
    }
}

TEST_F(MenuWidget, ExplicitTopIsKept) {
    ScreenFixture fixture(screen, font, 320, 200);
    Menu menu;
    menuReset(menu);
    menuAdd(menu, "one");
    menuAdd(menu, "two");
    menuLayout(menu, ui, 82, 2);
    EXPECT_EQ(menu.top, 82);
    EXPECT_EQ(fixture.rowStarts(glyphColour(2)), (std::vector<int32_t>{87, 105}));
}

TEST_F(PageHelpers, TitleBandLeavesRoomForTheTitle) {
    struct Case {
        int32_t width;
        std::string title;
        int32_t gapFirst, gapLast; // first and last empty cell start
    };
    // Eleven glyphs of 10 pixels are 110 wide and start at (320 - 110) / 2 = 105, ending at 214.
    // The gap runs from 90 to 229, the end of the cell at 220, which leaves 15 columns on either
    // side. An empty title still leaves four cells open.
    const Case cases[] = {{320, "high scores", 90, 220}, {640, "high scores", 250, 380}, {320, "", 140, 170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ScreenFixture fixture(screen, font, c.width, c.width == 640 ? 480 : 200);
        drawTitle(font, *fixture.frame, c.title);
        for (int32_t o = 0; o < c.width; o += 10) {
            bool empty = o >= c.gapFirst && o <= c.gapLast;
            // A drawn cell: dark grey top-left quarter, yellow top-right, shadow outside to the right.
            EXPECT_EQ(fixture.at(o, 10) == 12, !empty) << o;
            EXPECT_EQ(fixture.at(o + 5, 10) == 7, !empty) << o;
            EXPECT_EQ(fixture.at(o + 9, 19) == 12, !empty) << o;
        }
        if (!c.title.empty()) {
            EXPECT_EQ(fixture.rowStarts(glyphColour(2)), (std::vector<int32_t>{10}));
        }
    }
}

TEST_F(PageHelpers, ScaledImagePlacement) {
    struct Case {
        int32_t width, height, x, y;
        int32_t left, right, top, bottom;
    };
    // Half of 446 x 146 is 223 x 73. Centring leaves 97 columns and 127 rows, whose halves 48.5
    // and 63.5 are expected as 48 and 64, so both ties go to the even number. Right and bottom are
    // the last pixels drawn: 48 + 223 - 1 = 270.
    const Case cases[] = {
        {320, 200, -1, 2, 48, 270, 2, 74},        // half size: 223 x 73
        {640, 480, -1, 65, 97, 542, 65, 210},     // full size
        {320, 200, -1, -1, 48, 270, 64, 136},     // centred both ways
        {320, 200, 200, 150, 200, 319, 150, 199}, // cut at the right and at the bottom
    };
    Image* logo = createImage(446, 146);
    drawFilledBox(*logo, 0, 0, 445, 145, 77);
    setPixel(*logo, 0, 0, 0); // colour 0 is skipped
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.x << "," << c.y);
        ScreenFixture fixture(screen, font, c.width, c.height);
        fixture.fill(9);
        drawScaledImage(*fixture.frame, *logo, c.x, c.y);
        // Measured one row down, because the transparent corner would move the left end of the top
        // row.
        EXPECT_EQ(fixture.span(c.top + 1, 77), std::make_pair(c.left, c.right));
        std::vector<int32_t> rows = fixture.rowStarts(77);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.top);
        EXPECT_EQ(fixture.at(c.left, c.bottom), 77);
        // The image cut at the bottom ends on row 199 and has no row below it to look at.
        if (c.bottom + 1 < c.height) {
            EXPECT_EQ(fixture.at(c.left, c.bottom + 1), 9);
        }
        EXPECT_EQ(fixture.at(c.left, c.top), 9); // the transparent corner
    }
    destroyImage(logo);
}

TEST_F(PageHelpers, TintAndPlotStayInsideTheFrame) {
    ScreenFixture fixture(screen, font, 320, 200);
    fixture.fill(9);
    art.recolourTable.assign(512, 0);
    // Two entries for each of 256 colours. Tint 2 must read the second one, index 19, and give 47;
    // a 30 would mean it took the entry of the other tint.
    art.recolourTable[9 * 2 + 0] = 30;
    art.recolourTable[9 * 2 + 1] = 47;
    tintScreen(*fixture.frame, art, 2);
    EXPECT_EQ(fixture.at(0, 0), 47);
    EXPECT_EQ(fixture.at(319, 199), 47);
    // One step past the left, right and bottom edges, then the last pixel inside, which must still
    // be drawn: a limit one too small would lose it.
    plotPixel(*fixture.frame, -1, 5, 3);
    plotPixel(*fixture.frame, 320, 5, 3);
    plotPixel(*fixture.frame, 5, 200, 3);
    plotPixel(*fixture.frame, 319, 199, 3);
    EXPECT_EQ(fixture.at(319, 199), 3);
}

} // namespace
