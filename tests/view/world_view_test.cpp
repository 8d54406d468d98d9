// The ray-cast walls: distance limit, solid blocks, see-through walls, roofs, vehicles, shading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include "render/world_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

// Colours of the test art; the ground (22-28, 151-161), sky (30) and ceilings (12, 19) keep clear of them.
constexpr uint8_t nearColour = 201;
constexpr uint8_t farColour = 202;
constexpr uint8_t fenceLow = 203;
constexpr uint8_t fenceBack = 204;
constexpr uint8_t roofHidden = 205;
constexpr uint8_t roofShown = 206;
constexpr uint8_t plainColour = 207;
constexpr uint8_t vehicleColour = 208;

class WorldView : public ::testing::Test, public ViewWorld {
protected:
    void SetUp() override {
        resetViewState();
        openScreen(640, 480);
        identityShades();
        plainSky(30);
        fillWallTexture(1, nearColour);
        fillWallTexture(2, farColour);
        fillWallTexture(3, 0);
        paintWallRows(3, 64, 127, fenceLow);
        fillWallTexture(4, fenceBack);
        fillWallTexture(5, roofHidden);
        paintWallRows(5, 64, 127, roofShown);
        fillWallTexture(6, plainColour);
        fillWallTexture(7, 0);
        fillVehicleTexture(2, vehicleColour);
        city = openCity();
        placeCab(100.5f, 100.5f, 0.0f);
    }
    void draw() { drawView(*city); }
    // The column whose ray looks straight along the cab's heading.
    int32_t ahead() const { return screen.width / 2 - 1; }
    std::unique_ptr<CityMap> city;
};

TEST_F(WorldView, WallsAtOrBeyondTheDistanceLimitAreNotDrawn) {
    for (int32_t distance : {127, 128, 129, 130}) {
        SetUp();
        place(*city, wallWord(2), 100 + distance, 90, 100 + distance, 110);
        draw();
        const float z = static_cast<float>(distance) - 0.5f;
        EXPECT_EQ(countInColumn(ahead(), farColour) > 0, z < 128.0f) << "distance " << distance;
        if (z >= 128.0f) {
            // The ground starts on the row below the bottom computed for the undrawn wall.
            const float s = 128.0f * camera.projectionUnit / z;
            const int32_t top = static_cast<int32_t>(std::nearbyint(camera.horizonRow - camera.wallAboveHorizon * s));
            const int32_t bottom = static_cast<int32_t>(std::nearbyint(top + s));
            EXPECT_EQ(pixel(ahead(), bottom), 30) << distance;
            const uint8_t ground = pixel(ahead(), bottom + 1);
            EXPECT_TRUE(ground == 27 || ground == 28) << int(ground);
        }
    }
}

TEST_F(WorldView, RayStartingInsideASolidBlockWalksOutOfIt) {
    place(*city, wallWord(1), 98, 95, 103, 105);
    place(*city, wallWord(2), 110, 60, 110, 140);
    draw();
    EXPECT_EQ(countInView(nearColour), 0);
    EXPECT_GT(countInColumn(ahead(), farColour), 0);
}

TEST_F(WorldView, TouchingWallsAreOneHitOnlyWhenTheirFlagsMatch) {
    // A fence whose upper half is open, a second fence right behind it and a far wall.
    for (bool sameFlags : {true, false}) {
        SetUp();
        place(*city, fenceWord(3), 130, 95, 130, 105);
        uint32_t second = fenceWord(4);
        if (!sameFlags) setFlag(second, cellMirrored, true);
        place(*city, second, 131, 95, 131, 105);
        place(*city, wallWord(2), 145, 60, 145, 140);
        draw();
        EXPECT_GT(countInColumn(ahead(), fenceLow), 0);
        EXPECT_EQ(countInColumn(ahead(), fenceBack) > 0, !sameFlags) << "same flags " << sameFlags;
        EXPECT_EQ(countInColumn(ahead(), farColour) > 0, sameFlags) << "same flags " << sameFlags;
    }
}

TEST_F(WorldView, ClearSeeThroughWallLeavesThePictureUnchanged) {
    place(*city, wallWord(2), 115, 60, 115, 140);
    place(*city, wallWord(6), 108, 102, 109, 104);
    draw();
    const uint64_t without = viewHash();
    place(*city, fenceWord(7), 104, 90, 104, 110);
    draw();
    EXPECT_EQ(viewHash(), without);
}

TEST_F(WorldView, RoofedWallNeverShowsTheUpperHalfOfItsTexture) {
    for (int32_t distance : {2, 5, 30, 90}) {
        for (bool day : {false, true}) {
            SetUp();
            settings.daytime = day ? -1 : 0;
            uint32_t roofed = wallWord(5);
            setFlag(roofed, cellRoofed, true);
            place(*city, roofed, 100 + distance, 80, 100 + distance, 120);
            draw();
            EXPECT_EQ(countInView(roofHidden), 0) << distance;
            EXPECT_GT(countInColumn(ahead(), roofShown), 0) << distance;
            // Once the wall's upper half would be on screen, the ceiling takes its place.
            if (distance >= 30) {
                EXPECT_EQ(pixel(ahead(), 0), day ? 19 : 12) << distance;
            }
        }
    }
}

TEST_F(WorldView, BuildingsShowAboveVehiclesButNotAboveWalls) {
    place(*city, wallWord(2), 112, 60, 112, 140);
    uint32_t car = 0;
    makeVehicleCell(car, 2, false);
    place(*city, car, 104, 98, 104, 103);
    draw();
    EXPECT_GT(countInColumn(ahead(), vehicleColour), 0);
    EXPECT_GT(countInColumn(ahead(), farColour), 0);
    // The building's strip shows above the car's and not below it.
    int32_t lastBuildingRow = -1;
    int32_t firstCarRow = -1;
    for (int32_t r = 0; r <= camera.viewBottom; ++r) {
        if (pixel(ahead(), r) == farColour) lastBuildingRow = r;
        if (pixel(ahead(), r) == vehicleColour && firstCarRow < 0) firstCarRow = r;
    }
    EXPECT_LT(lastBuildingRow, firstCarRow);

    place(*city, wallWord(6), 104, 98, 104, 103);
    draw();
    EXPECT_GT(countInColumn(ahead(), plainColour), 0);
    EXPECT_EQ(countInColumn(ahead(), farColour), 0);
}

TEST_F(WorldView, WallShadeFollowsLightningHeadlightsAndDay) {
    const int32_t distance = 60;
    place(*city, wallWord(6), 100 + distance, 60, 100 + distance, 140);
    const int32_t centre = screen.width / 2;
    // The wall's bottom row decides the haze: find it in a frame drawn with plain colours.
    draw();
    int32_t bottom = -1;
    for (int32_t r = 0; r <= camera.viewBottom; ++r)
        if (pixel(centre, r) == plainColour) bottom = r;
    ASSERT_GT(bottom, camera.horizonRow);
    levelShades();
    const double haze = camera.rowHaze[static_cast<size_t>(bottom)];
    const int32_t plain = static_cast<int32_t>(std::nearbyint(16.0 * haze));
    const int32_t lit = std::min(static_cast<int32_t>(std::nearbyint(16.0 * (camera.rowHaze[bottom] / 0.5f))), 16);
    ASSERT_NE(plain, lit);
    struct Case {
        bool day, lightning, engineOn;
        float damage;
        int32_t colour;
    };
    const Case cases[] = {
        {false, false, false, 0.0f, 100 + plain},
        {false, false, true, 0.0f, 100 + lit}, // headlights double the haze in the middle
        {false, false, true, 0.29f, 100 + lit},
        {false, false, true, 0.3f, 100 + plain}, // a wrecked front has no headlights
        {false, true, true, 0.0f, 100 + 16},     // a flash lights every wall fully
        {false, true, false, 0.5f, 100 + 16},
        {true, false, true, 0.0f, 150 + plain}, // no headlights by day
        {true, true, false, 0.0f, 150 + plain},
    };
    for (const Case& c : cases) {
        settings.daytime = c.day ? -1 : 0;
        session.lightning = c.lightning ? -1 : 0;
        session.car.engineOn = c.engineOn ? -1 : 0;
        session.car.bodyDamage = c.damage;
        draw();
        EXPECT_EQ(pixel(centre, bottom), c.colour) << c.day << c.lightning << c.engineOn << " " << c.damage;
        // The ground keeps its row haze whatever lights the walls.
        EXPECT_EQ(pixel(centre, camera.viewBottom), (c.day ? 150 : 100) + camera.rowLevel[camera.viewBottom]);
    }
}

TEST_F(WorldView, CornerObstaclesAreHazedMore) {
    uint32_t obstacle = fenceWord(24);
    fillWallTexture(24, plainColour);
    place(*city, obstacle, 130, 60, 130, 140);
    draw();
    const int32_t centre = screen.width / 2;
    int32_t bottom = -1;
    for (int32_t r = 0; r <= camera.viewBottom; ++r)
        if (pixel(centre, r) == plainColour) bottom = r;
    ASSERT_GT(bottom, camera.horizonRow);
    levelShades();
    draw();
    const int32_t expected = std::min(static_cast<int32_t>(std::nearbyint(16.0 * (camera.rowHaze[bottom] + 0.3f))), 16);
    EXPECT_EQ(pixel(centre, bottom), 100 + expected);
}

TEST_F(WorldView, LowDetailRepeatsEveryEvenColumn) {
    place(*city, wallWord(2), 112, 60, 112, 140);
    place(*city, fenceWord(3), 105, 95, 105, 105);
    uint32_t car = 0;
    makeVehicleCell(car, 2, false);
    place(*city, car, 107, 90, 108, 99);
    patternedSky();
    for (int32_t width : {320, 640}) {
        openScreen(width, width == 320 ? 200 : 480);
        draw();
        std::vector<uint8_t> high(frame.storage);
        settings.lowDetail = -1;
        fillScreen(77);
        draw();
        settings.lowDetail = 0;
        for (int32_t r = camera.viewTop; r <= camera.viewBottom; ++r) {
            for (int32_t c = 0; c + 1 < width; c += 2) {
                ASSERT_EQ(pixel(c + 1, r), pixel(c, r)) << width << ": " << c << "," << r;
                ASSERT_EQ(pixel(c, r), high[static_cast<size_t>(r) * width + c]) << width << ": " << c << "," << r;
            }
        }
    }
}

TEST_F(WorldView, RaysStopAtTheGridsEdge) {
    // Standing inside the border wall and looking out of the city.
    placeCab(0.5f, 512.5f, 1800.0f);
    Ray ray;
    copyPose(ray, cab);
    const uint32_t* stop = advanceRay(ray, *city);
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop >= city->cells.data() && stop < city->cells.data() + city->cells.size());
    EXPECT_EQ(cellTexture(*stop), 21);
    EXPECT_LT(ray.z, 1.0f);
    draw();
    // Looking back in, from the border's inner cell towards the edge and along it.
    for (float angle : {1800.0f, 900.0f, 2700.0f, 1350.0f}) {
        placeCab(1.5f, 1.5f, angle);
        draw();
        placeCab(1022.5f, 1022.5f, angle + 1800.0f - (angle >= 1800.0f ? 3600.0f : 0.0f));
        draw();
    }
    SUCCEED();
}

TEST_F(WorldView, CellsWithoutATextureDrawNothingButStillHideTheSky) {
    // Texture numbers the art does not have: walls 0 and 26-31, vehicles 0 and 9-31.
    struct Case {
        bool vehicle;
        int32_t texture;
    };
    for (const Case& c :
         {Case{false, 0}, Case{false, 26}, Case{false, 31}, Case{true, 0}, Case{true, 9}, Case{true, 31}}) {
        SetUp();
        place(*city, wallWord(2), 130, 60, 130, 140);
        uint32_t odd = 0;
        if (c.vehicle) {
            makeVehicleCell(odd, c.texture, false);
            odd |= 0x7F800000u; // slot bytes far outside the 16 slots
        } else {
            makeWall(odd, c.texture);
        }
        place(*city, odd, 110, 95, 110, 105);
        draw();
        EXPECT_EQ(countInColumn(ahead(), farColour) > 0, c.vehicle) << c.vehicle << " " << c.texture;
        if (!c.vehicle) {
            EXPECT_EQ(pixel(ahead(), 0), 30);
        }
    }
}

TEST_F(WorldView, ViewerAHairFromAWall) {
    // The nearer the wall, the larger its strip: a few millionths of a cell away it would not
    // fit the row numbers any more.
    place(*city, wallWord(6), 2, 90, 2, 110);
    placeCab(1.9999999f, 100.5f, 0.0f);
    draw();
    EXPECT_EQ(pixel(ahead(), camera.viewTop), plainColour);
    EXPECT_EQ(pixel(ahead(), camera.viewBottom), plainColour);
}

TEST_F(WorldView, FrameCoversTheViewAndLeavesTheDashboardRows) {
    place(*city, wallWord(2), 112, 60, 112, 140);
    fillScreen(99);
    draw();
    EXPECT_EQ(countInView(99), 0);
    for (int32_t c = 0; c < screen.width; ++c) EXPECT_EQ(pixel(c, camera.viewBottom + 1), 99);
}

// A frame marks only some rows of some columns; what it marked must all be clear for the next
// frame, or a wall or the ground there would stay hidden. A roofed fence marks its ceiling too.
TEST_F(WorldView, EveryRowAFrameCoversIsClearForTheNext) {
    place(*city, wallWord(2), 130, 60, 130, 140);
    fillScreen(0);
    draw();
    const uint64_t open = viewHash();

    uint32_t roofedFence = fenceWord(3);
    setFlag(roofedFence, cellRoofed, true);
    place(*city, roofedFence, 125, 101, 125, 115);
    place(*city, fenceWord(3), 125, 86, 125, 100);
    uint32_t car = 0;
    makeVehicleCell(car, 2, false);
    place(*city, car, 127, 95, 128, 99);
    draw();
    clearCoverMask(scratch, frame);
    const std::vector<uint8_t>& coverMask = scratch.cover.covered;
    EXPECT_TRUE(std::all_of(coverMask.begin(), coverMask.end(), [](uint8_t m) { return m == 0; }));

    draw();
    uint32_t ground = 0;
    makeGround(ground);
    place(*city, ground, 125, 86, 128, 115);
    fillScreen(0);
    draw();
    EXPECT_EQ(viewHash(), open);

    // A frame drawn on a larger screen, then a smaller one: the clear stays inside the new mask.
    place(*city, roofedFence, 125, 86, 125, 115);
    draw();
    openScreen(320, 200);
    clearCoverMask(scratch, frame);
    EXPECT_EQ(coverMask.size(), 320u * 200u);
    EXPECT_TRUE(std::all_of(coverMask.begin(), coverMask.end(), [](uint8_t m) { return m == 0; }));
}

} // namespace
