// The slanted map projection, its border, the flashing pickups and the cab's arrow.
#include <gtest/gtest.h>

#include <cmath>
#include "hud/map_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class MapView : public ::testing::Test {
protected:
    void SetUp() override {
        resetViewState();
        openScreen(640, 480);
        city = openCity();
    }
    std::unique_ptr<CityMap> city;
};

TEST_F(MapView, SlantedProjectionRoundsHalfCellsToEven) {
    // Screen (sx + dx, sy + dy) shows cell (cx + dx + dy, round(cy + dy - dx / 2)).
    struct Case {
        float cabX, cabY;
        int32_t dx, dy;
        int32_t cellX, cellY;
    };
    const Case cases[] = {
        {300.0f, 200.0f, 21, 0, 321, 190}, // 189.5 rounds to 190
        {300.0f, 201.0f, 21, 0, 321, 190}, // 190.5 rounds to 190
        {300.0f, 200.0f, 0, 15, 315, 215}, // down: +1 in x and in y
        {300.4f, 199.6f, -20, 10, 290, 220},
        {300.0f, 201.0f, 1, 12, 313, 212}, // one right of a point below the arrow
    };
    for (const Case& c : cases) {
        SetUp();
        setKind(mapCell(*city, c.cellX, c.cellY), 4);
        placeCab(c.cabX, c.cabY, 0.0f);
        drawMapView(*city);
        const uint8_t shown = pixel(320 + c.dx, 240 + c.dy);
        EXPECT_TRUE(shown == 160 || shown == 161) << c.cellX << "," << c.cellY << " shows " << int(shown);
        const uint8_t beside = pixel(320 + c.dx, 240 + c.dy - 1);
        EXPECT_TRUE(beside == 27 || beside == 28) << int(beside);
    }
}

TEST_F(MapView, BorderAndBeyondAreWallColourAndPickupsFlash) {
    // Border cells are drawn as wall even with a road colour of their own.
    for (int32_t y = 1; y < 1023; ++y) setKind(mapCell(*city, 0, y), 3);
    placeCab(5.0f, 5.0f, 0.0f);
    drawMapView(*city);
    int32_t borderPixels = 0;
    for (int32_t dy = -240; dy <= 228; ++dy) {
        // Grid column x = 0 runs along dx + dy = -5.
        const int32_t c = 320 - 5 - dy;
        if (c < 0 || c >= 640) continue;
        ASSERT_EQ(pixel(c, 240 + dy), 2) << dy;
        ++borderPixels;
        // One pixel to the right is inside the grid, unless it is off the top edge.
        const int32_t y = static_cast<int32_t>(std::nearbyint(5 + dy - 0.5 * (c + 1 - 320)));
        if (y > 0 && y < 1023 && c + 1 < 640) {
            EXPECT_NE(pixel(c + 1, 240 + dy), 2) << dy;
        }
    }
    EXPECT_GT(borderPixels, 100);
    EXPECT_EQ(pixel(0, 0), 2); // far outside

    // A pickup cell clear of the arrow: dx = 12, dy = -12 from a cab at (100, 100) is cell (100, 82).
    setFlag(mapCell(*city, 100, 82), cellPickup, true);
    placeCab(100.0f, 100.0f, 0.0f);
    for (uint64_t frame : {0u, 1u, 2u}) {
        session.frameCounter = frame;
        drawMapView(*city);
        EXPECT_EQ(pixel(320 + 12, 240 - 12), frame % 2 == 0 ? 1 : 9) << frame;
    }
}

TEST_F(MapView, CabArrowSitsInTheMiddleAndTheClockAtTheBottom) {
    placeCab(500.0f, 500.0f, 0.0f);
    session.clockMinutes = 1;
    session.clockSeconds = 5.5f;
    drawMapView(*city);
    int32_t arrow = 0;
    for (int32_t r = 232; r <= 248; ++r)
        for (int32_t c = 312; c <= 328; ++c) arrow += pixel(c, r) == 9 ? 1 : 0;
    EXPECT_GT(arrow, 8);
    // The tip, 6 pixels out along the heading plus an eighth of a turn.
    EXPECT_EQ(pixel(320 + 6 * 0.92388, 240 + 6 * 0.38268), 9);
    for (int32_t r = 469; r < 480; ++r) EXPECT_EQ(pixel(639, r), 255);
    EXPECT_TRUE(pixel(320, 468) == 27 || pixel(320, 468) == 28);
}

} // namespace
