// The screens' pictures in the built pack against where the game draws over them: the dashboard
// opaque wherever nothing else is drawn, lamps and read-out windows where the needles and digits
// go, the logo free at its edges, the comfort gauge open where its bar runs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>
#include "render/graphics_pack_codec.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

struct Area {
    int32_t x1, y1, x2, y2; // inclusive, in the picture's own pixels
    const char* what;
};

class ScreenArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in("../data/graphics.pak", std::ios::binary);
        ASSERT_TRUE(in) << "the build makes ../data/graphics.pak";
        std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sheet.assign(sheetByteCount, 0);
        ASSERT_EQ(unpackPack(pack, sheet), UnpackStatus::Complete);
    }
    static uint8_t at(const SheetRect& rect, int32_t x, int32_t y) {
        return sheet[static_cast<size_t>(sheetOffset(rect.x + x, rect.y + y))];
    }
    // Pixels of the area for which the test holds.
    template <typename Test>
    static int32_t count(const SheetRect& rect, const Area& area, Test test) {
        int32_t n = 0;
        for (int32_t y = area.y1; y <= area.y2; ++y)
            for (int32_t x = area.x1; x <= area.x2; ++x) n += test(at(rect, x, y)) ? 1 : 0;
        return n;
    }
    static std::vector<uint8_t> sheet;
};
std::vector<uint8_t> ScreenArt::sheet;

int32_t brightness(uint8_t colour) {
    const PaletteColour& c = gamePalette[colour];
    return (3 * c.red + 6 * c.green + c.blue) / 10;
}

// Below the rows the view reaches nothing but the panel is drawn, so a see-through pixel there
// would keep whatever an earlier frame left on the screen.
TEST_F(ScreenArt, DashboardIsOpaqueBelowTheView) {
    struct Panel {
        SheetRect rect;
        int32_t firstUncoveredRow;
    };
    for (Panel panel : {Panel{dashboardPanelWideRect, 43}, Panel{dashboardPanelNarrowRect, 18}}) {
        Area below{0, panel.firstUncoveredRow, panel.rect.width - 1, panel.rect.height - 1, "below the view"};
        EXPECT_EQ(count(panel.rect, below, [](uint8_t v) { return v == 0; }), 0) << "panel " << panel.rect.width;
    }
}

// A warning lamp shows its own picture only while the warning holds; a picture in the cover's
// colour would make a lit warning look like a dark one.
TEST_F(ScreenArt, WarningLampsShowSomethingBrightUnderTheirCovers) {
    const Area wide[] = {
        {275, 132, 288, 145, "engine"}, {289, 132, 302, 145, "fuel"}, {303, 132, 316, 145, "temperature"}};
    const Area narrow[] = {{138, 54, 143, 58, "engine"}, {144, 54, 149, 58, "fuel"}, {150, 54, 155, 58, "temperature"}};
    auto lit = [](uint8_t v) { return brightness(v) > 60; };
    for (const Area& lamp : wide) EXPECT_GE(count(dashboardPanelWideRect, lamp, lit), 6) << "640 panel, " << lamp.what;
    for (const Area& lamp : narrow)
        EXPECT_GE(count(dashboardPanelNarrowRect, lamp, lit), 2) << "320 panel, " << lamp.what;
}

// Digits are drawn in red (5) and blue (55): the windows under them must be dark for them to read.
TEST_F(ScreenArt, ReadOutWindowsAreDarkUnderTheDigits) {
    const Area wide[] = {{589, 26, 616, 34, "fare"},
                         {589, 38, 616, 46, "score"},
                         {23, 32, 42, 40, "boost"},
                         {190, 138, 224, 146, "clock"},
                         {284, 146, 303, 154, "speed"}};
    const Area narrow[] = {{280, 12, 309, 18, "fare"},
                           {280, 38, 309, 44, "score"},
                           {8, 8, 24, 14, "boost"},
                           {280, 55, 309, 61, "clock"},
                           {138, 60, 154, 66, "speed"}};
    auto light = [](uint8_t v) { return v == 0 || brightness(v) > 40; };
    for (const Area& window : wide)
        EXPECT_EQ(count(dashboardPanelWideRect, window, light), 0) << "640 panel, " << window.what;
    for (const Area& window : narrow)
        EXPECT_EQ(count(dashboardPanelNarrowRect, window, light), 0) << "320 panel, " << window.what;
}

TEST_F(ScreenArt, PicturesPutInTransparentModeKeepTheirEdgesWhereTheyMust) {
    const SheetRect logo = titleLogoRect;
    int32_t edge = 0;
    for (int32_t x = 0; x < logo.width; ++x) edge += (at(logo, x, 0) != 0) + (at(logo, x, logo.height - 1) != 0);
    for (int32_t y = 0; y < logo.height; ++y) edge += (at(logo, 0, y) != 0) + (at(logo, logo.width - 1, y) != 0);
    EXPECT_EQ(edge, 0) << "the logo is transparent round its edge";

    // The comfort bar is drawn first, then the frame over it.
    Area bar{2, 7, 37, 13, "comfort bar"};
    EXPECT_EQ(count(gaugeFrameRect, bar, [](uint8_t v) { return v != 0; }), 0);

    // The marker's corner is the hotspot and the hand grips the rim at (62, 20).
    EXPECT_NE(at(garageMarkerRect, 0, 0), 0) << "the marker's tip";
    EXPECT_NE(at(leftHandRect, 62, 20), 0) << "the hand at its grip";
    EXPECT_EQ(at(leftHandRect, 0, 0), 0) << "the hand is cut out";
}

} // namespace
