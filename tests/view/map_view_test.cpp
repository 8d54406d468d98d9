// The slanted map projection, its border, the flashing pickups and the cab's arrow.
#include <gtest/gtest.h>

#include <cmath>
#include "hud/map_view.h"
#include "render/floor_sky.h"
#include "core/numeric.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class MapView : public ::testing::Test, public ViewWorld {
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

// The ground pixel (c, r) of the world's cab as the projection defines it, one pixel at a time.
uint8_t plainGroundPixel(const ViewWorld& world, const CityMap& city, int32_t c, int32_t r) {
    const Screen& screen = world.screen;
    const Pose& cab = world.cab;
    const int32_t dx = c - roundHalfEven(screen.width / 2.0);
    const int32_t dy = r - roundHalfEven(screen.height / 2.0);
    const int32_t x = roundHalfEven(cab.x) + dx + dy;
    const int32_t y = roundHalfEven(roundHalfEven(cab.y) + dy - dx / 2.0);
    if (x <= 0 || x >= cityCells - 1 || y <= 0 || y >= cityCells - 1) return 2;
    const uint32_t cell = mapCell(city, x, y);
    if (isPickup(cell) != 0) return pickupFlashColour(world.session);
    const uint8_t ground = groundColour(cell);
    return ground == 2 ? ground : static_cast<uint8_t>(ground + coin(world.randomTable, x, y));
}

TEST_F(MapView, GroundMatchesThePlainProjectionUpToTheGridsEdges) {
    // Every kind and a sprinkling of pickups in an irregular pattern, the border cells included.
    for (int32_t x = 0; x < cityCells; ++x) {
        for (int32_t y = 0; y < cityCells; ++y) {
            uint32_t& cell = mapCell(*city, x, y);
            setKind(cell, (x * 5 + y * 11 + x * y % 7) & 7);
            setFlag(cell, cellPickup, (x + 3 * y) % 17 == 0);
        }
    }
    struct Size {
        int32_t width, height;
    };
    const Size sizes[] = {{640, 480}, {320, 200}, {333, 101}};
    const float cabs[][2] = {{0.0f, 0.0f},
                             {1023.0f, 1023.0f},
                             {0.0f, 1023.0f},
                             {1023.0f, 0.0f},
                             {512.0f, 0.5f},
                             {1.5f, 512.0f},
                             {1023.5f, 300.4f},
                             {700.0f, 1022.5f},
                             {512.5f, 511.5f},
                             {-400.0f, 1500.0f}};
    for (const Size& size : sizes) {
        openScreen(size.width, size.height);
        const int32_t sx = roundHalfEven(size.width / 2.0);
        const int32_t sy = roundHalfEven(size.height / 2.0);
        for (const auto& at : cabs) {
            placeCab(at[0], at[1], 0.0f);
            session.frameCounter = at[0] > 500.0f ? 1 : 0;
            fillScreen(0);
            drawMapView(*city);
            int32_t wrong = 0;
            for (int32_t r = 0; r <= size.height - 12; ++r) {
                for (int32_t c = 0; c < size.width; ++c) {
                    if (std::abs(c - sx) <= 7 && std::abs(r - sy) <= 7) continue; // the arrow
                    const uint8_t expected = plainGroundPixel(*this, *city, c, r);
                    if (pixel(c, r) != expected && ++wrong <= 3) {
                        ADD_FAILURE() << size.width << "x" << size.height << ", cab at " << at[0] << "," << at[1]
                                      << ": pixel " << c << "," << r << " is " << int(pixel(c, r)) << ", not "
                                      << int(expected);
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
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
