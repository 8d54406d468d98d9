// The sky panorama and its offsets, the lightning sky, and the flat-coloured ground.
#include <gtest/gtest.h>

#include "render/floor_sky.h"
#include "render/world_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class FloorSky : public ::testing::Test, public ViewWorld {
protected:
    void SetUp() override {
        resetViewState();
        identityShades();
        patternedSky();
        for (int32_t c = 0; c < 256; ++c)
            gameContext.recolourTable[recolourIndex(c, 2)] = static_cast<uint8_t>(255 - c);
    }
    void sky(float angle) {
        ViewScene made = scene();
        made.view = Pose{};
        made.view.angle = angle;
        drawSky(made, camera, gameContext, scratch, frame);
    }
};

TEST_F(FloorSky, PanoramaTurnsWithTheView) {
    struct Case {
        float angle;
        int32_t x, row; // destination pixel
        int32_t column, panoramaRow;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 0, 0},
        {0.0f, 639, 0, 639, 0},
        {0.0f, 17, 238, 17, 238},
        {562.5f, 0, 0, 600, 0},
        {562.5f, 39, 0, 639, 0},
        {562.5f, 40, 0, 0, 1}, // the row runs on into the next image row
        {600.0f, 0, 0, 0, 0},  // 60 degrees: back to column 0
        {0.9375f, 0, 0, 1, 0}, // offset 1
        {0.9375f, 639, 0, 0, 1},
        {3599.0625f, 0, 0, 639, 0},
        {1200.0f, 5, 10, 5, 10},
    };
    openScreen(640, 480);
    for (const Case& c : cases) {
        fillScreen(0);
        sky(c.angle);
        EXPECT_EQ(pixel(c.x, c.row), skyPixel(c.column, c.panoramaRow)) << c.angle << " at " << c.x << "," << c.row;
    }
    // 239 rows are drawn; the last image row is only reached by the overrun.
    fillScreen(0);
    sky(0.0f);
    EXPECT_NE(pixel(0, 238), 0);
    for (int32_t x = 0; x < 640; ++x) EXPECT_EQ(pixel(x, 239), 0);
}

TEST_F(FloorSky, HalfResolutionSkyOnTheSmallScreen) {
    openScreen(320, 200);
    fillScreen(0);
    sky(0.0f);
    for (int32_t r = 0; r <= 91; ++r)
        for (int32_t x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, r), skyPixel(2 * x, 2 * r)) << x << "," << r;
    for (int32_t x = 0; x < 320; ++x) EXPECT_EQ(pixel(x, 92), 0);
    // Offset 600 is halved to 300 and read two bytes a pixel: column 600 of row 0 again.
    fillScreen(0);
    sky(562.5f);
    EXPECT_EQ(pixel(0, 0), skyPixel(600, 0));
    EXPECT_EQ(pixel(20, 0), skyPixel(0, 1));
    EXPECT_EQ(pixel(20, 1), skyPixel(0, 3));
}

TEST_F(FloorSky, DaySkyIsTheNegativeAndLowDetailWritesEvenColumnsOnly) {
    openScreen(320, 200);
    settings.daytime = -1;
    settings.lowDetail = -1;
    fillScreen(0);
    sky(0.0f);
    for (int32_t x = 0; x < 320; ++x) {
        if (x % 2 == 0) {
            EXPECT_EQ(pixel(x, 5), 255 - skyPixel(2 * x, 10)) << x;
        } else {
            EXPECT_EQ(pixel(x, 5), 0) << x;
        }
    }
}

// Low detail at both sizes, on screens whose width leaves a short last block of a row: every even
// column of every sky row comes from the panorama, every odd one keeps what it held.
TEST_F(FloorSky, LowDetailSkyFillsEvenColumnsOfEveryRowAndLeavesTheOddOnes) {
    struct Case {
        int32_t width, height, rows, scale;
    };
    settings.lowDetail = -1;
    for (const Case& c : {Case{320, 200, 92, 2}, Case{640, 480, 239, 1}, Case{642, 480, 239, 1}}) {
        openScreen(c.width, c.height);
        for (std::size_t i = 0; i < frame.storage.size(); ++i) frame.storage[i] = static_cast<uint8_t>(i * 13 + 5);
        const std::vector<uint8_t> before(frame.storage);
        sky(0.0f);
        for (int32_t r = 0; r < c.rows; ++r) {
            for (int32_t x = 0; x < c.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(r) * c.width + x;
                // A row runs on into the next image row past column 639.
                const int32_t source = c.scale * r * 640 + c.scale * x + (c.width == 642 ? r * 2 : 0);
                const uint8_t expected =
                    x % 2 == 0 ? gameContext.skyPanorama->pixels[static_cast<std::size_t>(source)] : before[at];
                ASSERT_EQ(pixel(x, r), expected) << c.width << " wide, " << x << "," << r;
            }
        }
    }
}

TEST_F(FloorSky, DaySkyFollowsAPanoramaRepaintedInPlace) {
    openScreen(640, 480);
    settings.daytime = -1;
    sky(0.0f);
    EXPECT_EQ(pixel(3, 4), 255 - skyPixel(3, 4));
    // Same image, same address, new pixels: the day sky must not keep the old negative.
    plainSky(40);
    sky(0.0f);
    EXPECT_EQ(pixel(3, 4), 255 - 40);
    gameContext.skyPanorama->pixels[4 * 640 + 3] = 41;
    sky(0.0f);
    EXPECT_EQ(pixel(3, 4), 255 - 41);
    EXPECT_EQ(pixel(4, 4), 255 - 40);
}

TEST_F(FloorSky, LightningSkyIsFlatGray) {
    struct Case {
        int32_t width, height, lastRow;
    };
    for (const Case& c : {Case{320, 200, 100}, Case{640, 480, 240}}) {
        openScreen(c.width, c.height);
        session.lightning = -1;
        fillScreen(0);
        sky(300.0f);
        for (int32_t x = 0; x < c.width; ++x) {
            ASSERT_EQ(pixel(x, 0), 20);
            ASSERT_EQ(pixel(x, c.lastRow), 20) << c.width;
            ASSERT_EQ(pixel(x, c.lastRow + 1), 0) << c.width;
        }
    }
}

TEST_F(FloorSky, PickupSquaresFlashFromFrameToFrame) {
    openScreen(320, 200);
    auto city = openCity();
    uint32_t pickup = 0;
    makeGround(pickup);
    setFlag(pickup, cellPickup, true);
    place(*city, pickup, 60, 60, 140, 140);
    placeCab(100.5f, 100.5f, 0.0f);
    for (uint64_t frame : {0u, 1u, 2u, 7u}) {
        session.frameCounter = frame;
        EXPECT_EQ(pickupFlashColour(session), frame % 2 == 0 ? 1 : 9);
        drawView(*city);
        const int32_t x = screen.width / 2;
        // Rows from 25 below the horizon see ground within 26 cells, inside the square.
        for (int32_t r = camera.horizonRow + 25; r <= camera.viewBottom; ++r)
            ASSERT_EQ(pixel(x, r), frame % 2 == 0 ? 1 : 9) << frame << " row " << r;
    }
}

TEST_F(FloorSky, GroundColourIsTheKindsColourPlusTheCellsCoin) {
    openScreen(320, 200);
    auto city = openCity();
    placeCab(100.5f, 100.5f, 0.0f);
    drawView(*city);
    // Looking along +x with the view's dy at 0, every row's cell has y = 100.
    const int32_t x = screen.width / 2 - 1;
    bool sawBoth[2] = {false, false};
    for (int32_t r = camera.horizonRow + 10; r <= camera.viewBottom; ++r) {
        const int32_t colour = pixel(x, r);
        ASSERT_TRUE(colour == 27 || colour == 28) << r;
        sawBoth[colour - 27] = true;
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);
}

TEST_F(FloorSky, RayNearerThanOneCellIsTakenAsOneCellAway) {
    openScreen(320, 200);
    auto city = openCity();
    for (int32_t x = 90; x < 140; ++x)
        for (int32_t y = 90; y < 110; ++y) setKind(mapCell(*city, x, y), (x + y) % 8);
    Pose view;
    copyPose(view, cab);
    view.x = 100.5f;
    view.y = 100.5f;
    Ray ray;
    copyPose(ray, view);
    ray.x = 104.25f;
    ray.y = 101.0f;
    ray.z = 0.4f;
    clearCoverMask(scratch, frame);
    fillScreen(0);
    floorColumn(viewFrame(), ray, view, *city, camera, gameContext, scratch, frame, 10, 100);
    EXPECT_EQ(ray.z, 1.0f);
    std::vector<uint8_t> clamped(frame.storage);
    ray.z = 1.0f;
    fillScreen(0);
    floorColumn(viewFrame(), ray, view, *city, camera, gameContext, scratch, frame, 10, 100);
    EXPECT_EQ(frame.storage, clamped);
    EXPECT_EQ(pixel(10, 99), 0);
    EXPECT_NE(pixel(10, 100), 0);
    EXPECT_NE(pixel(10, camera.viewBottom), 0);
    EXPECT_EQ(pixel(10, camera.viewBottom + 1), 0);
}

} // namespace
