// drawView against the plain composition of its public parts, column by column on the grid itself:
// the frame's cell copy and its row-by-row ground must never change a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include "city/city_generator.h"
#include "render/floor_sky.h"
#include "render/world_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class ViewReference : public ::testing::Test, public ViewWorld {
protected:
    void referenceView(CityMap& city);

public:
    void expectSameAsReference(CityMap& city, const char* what);

protected:
    std::unique_ptr<CityMap> generatedCityWithPatternedArt();
};

void ViewReference::referenceView(CityMap& city) {
    const float fov = fieldOfView(screen.width, screen.height);
    clearCoverMask(scratch, frame);
    const ViewScene made = scene();
    const Pose view = viewPoseOf(cab, angleTables);
    drawSky(made, camera, gameContext, scratch, frame);
    Ray ray;
    copyPose(ray, view);
    turn(ray, fov / -2.0f, angleTables);
    for (int32_t x = 0; x < screen.width; ++x) {
        turn(ray, fov / static_cast<float>(screen.width), angleTables);
        if (settings.lowDetail != 0 && x % 2 == 1) continue;
        ray.x = view.x;
        ray.y = view.y;
        ray.z = 0.0f;
        ray.zRate = static_cast<float>(std::cos(static_cast<double>(headingRadians(ray) - headingRadians(view))));
        int32_t bottom = 0;
        uint32_t hit = 0;
        do {
            hit = *advanceRay(ray, city);
            const float s = 128.0f * camera.projectionUnit / ray.z;
            int32_t top = roundHalfEven(static_cast<float>(camera.horizonRow) - camera.wallAboveHorizon * s);
            bottom = roundHalfEven(static_cast<float>(top) + s);
            if (isVehicle(hit)) top = roundHalfEven(heightFactor(hit) * s + static_cast<float>(top));
            if (ray.z < 128.0f) drawWallColumn(ray, hit, made, camera, gameContext, scratch, frame, x, top, bottom);
        } while (isSeeThrough(hit));
        if (bottom + 1 < camera.viewBottom) {
            floorColumn(viewFrameOf(made), ray, view, city, camera, gameContext, scratch, frame, x, bottom + 1);
        }
    }
    if (settings.lowDetail != 0) {
        for (int32_t r = camera.viewTop; r <= camera.viewBottom; ++r)
            for (int32_t c = 0; c + 1 < screen.width; c += 2)
                screen.pixels[r * screen.pitch + c + 1] = screen.pixels[r * screen.pitch + c];
    }
}

void ViewReference::expectSameAsReference(CityMap& city, const char* what) {
    fillScreen(0);
    drawView(city);
    const std::vector<uint8_t> fast(frame.storage);
    fillScreen(0);
    referenceView(city);
    EXPECT_TRUE(fast == frame.storage) << what;
}

// A generated city, drawn with the patterned art and sky through mixing shades.
std::unique_ptr<CityMap> ViewReference::generatedCityWithPatternedArt() {
    resetViewState();
    patternedArt();
    patternedSky();
    mixingShades();
    auto city = std::make_unique<CityMap>();
    generateCity(*city, randomTable, angleTables);
    return city;
}

TEST_F(ViewReference, GeneratedCityFromSeveralPoses) {
    auto city = generatedCityWithPatternedArt();
    struct Pose3 {
        float x, y, angle;
    };
    for (int32_t width : {320, 640}) {
        openScreen(width, width == 320 ? 200 : 480);
        for (Pose3 p : {Pose3{216.0f, 224.0f, 900.0f},
                        Pose3{252.5f, 380.5f, 450.0f},
                        Pose3{506.5f, 40.5f, 900.0f},
                        Pose3{506.5f, 1000.5f, 2700.0f},
                        Pose3{640.25f, 130.75f, 3333.0f}}) {
            for (bool day : {false, true}) {
                settings.daytime = day ? -1 : 0;
                settings.lowDetail = day ? -1 : 0;
                session.car.engineOn = -1;
                placeCab(p.x, p.y, p.angle);
                expectSameAsReference(*city, "generated city");
            }
        }
    }
}

// The ground is drawn four columns at a time: a last group of one to three columns and the
// groups whose columns reach their quick rows at different rows take the pixel-by-pixel path.
TEST_F(ViewReference, ScreensWhoseWidthIsNoMultipleOfFour) {
    auto city = generatedCityWithPatternedArt();
    // The full-size sky is 239 rows deep whatever the width, so the screens are all 480 rows.
    for (int32_t width : {321, 322, 643}) {
        openScreen(width, 480);
        for (bool day : {false, true}) {
            settings.daytime = day ? -1 : 0;
            settings.lowDetail = 0;
            session.car.engineOn = -1;
            placeCab(252.5f, 380.5f, 450.0f);
            expectSameAsReference(*city, "street");
            placeCab(640.25f, 130.75f, 3333.0f);
            expectSameAsReference(*city, "across the cells");
        }
    }
}

// The walls' shades follow the shade table whenever it changes, even between two frames from one pose.
TEST_F(ViewReference, ShadeTableChangedBetweenFrames) {
    resetViewState();
    patternedArt();
    patternedSky();
    auto city = std::make_unique<CityMap>();
    generateCity(*city, randomTable, angleTables);
    openScreen(640, 480);
    session.car.engineOn = -1;
    placeCab(252.5f, 380.5f, 450.0f);
    for (bool day : {false, true}) {
        settings.daytime = day ? -1 : 0;
        mixingShades();
        expectSameAsReference(*city, "mixing shades");
        levelShades();
        expectSameAsReference(*city, "level shades");
        // The back half of the plane only: a change that a look at its first bytes would miss.
        for (int32_t colour = 128; colour < 256; ++colour)
            for (int32_t level = 0; level < shadeLevelCount; ++level)
                gameContext.shadeTable[static_cast<std::size_t>(shadeIndex(day ? 2 : 1, colour, level))] ^= 0x55;
        expectSameAsReference(*city, "back half changed");
    }
}

TEST_F(ViewReference, RaysAndGroundFarBeyondTheViewersSurroundings) {
    resetViewState();
    patternedArt();
    patternedSky();
    identityShades();
    openScreen(640, 480);
    auto city = openCity();
    // A row of posts with changing flags out to x = 600: every one is a hit, long past the
    // distance limit, until the wall behind the last one; the ground out there is painted.
    for (int32_t x = 101; x < 600; ++x) {
        uint32_t post = fenceWord(7);
        if (x % 2 == 0) setFlag(post, cellMirrored, true);
        mapCell(*city, x, 100) = post;
        for (int32_t y = 95; y <= 105; ++y)
            if (y != 100) setKind(mapCell(*city, x, y), x % 8);
    }
    place(*city, wallWord(2), 600, 90, 600, 110);
    placeCab(100.5f, 100.5f, 0.0f);
    expectSameAsReference(*city, "posts");
    placeCab(1000.5f, 1000.5f, 2250.0f);
    expectSameAsReference(*city, "corner");
}

// Strips are drawn two at a time, a column's last one beside the next strip of a later column:
// neighbouring columns here see none, one or two fences before walls at four distances, so a
// wall waits beside a fence that covers rows, a fence behind a fence, a wall behind both and
// another wall, at tops that differ from column to column.
TEST_F(ViewReference, StripsOfEveryKindSideBySide) {
    resetViewState();
    patternedArt();
    patternedSky();
    mixingShades();
    auto city = openCity();
    for (int32_t y = 70; y <= 130; ++y) {
        if (y % 3 == 0) mapCell(*city, 103, y) = fenceWord(15);
        if (y % 2 == 0) mapCell(*city, 105, y) = fenceWord(22);
        mapCell(*city, 108 + y % 4, y) = wallWord(1 + y % 5);
    }
    session.car.engineOn = -1;
    for (int32_t width : {320, 640}) {
        openScreen(width, width == 320 ? 200 : 480);
        for (bool lowDetail : {false, true}) {
            settings.lowDetail = lowDetail ? -1 : 0;
            for (const float angle : {0.0f, 60.0f, 3570.0f}) {
                placeCab(100.5f, 100.5f, angle);
                expectSameAsReference(*city, "fences before walls");
            }
        }
    }
}

// A haze below nothing, which the game's camera never gives, makes a strip's shades of its own
// for the strip: a last strip that waits to be drawn beside the next must still have them.
TEST_F(ViewReference, HazeBelowNothing) {
    auto city = generatedCityWithPatternedArt();
    openScreen(640, 480);
    for (float& haze : camera.rowHaze) haze = -0.5f;
    for (bool day : {false, true}) {
        settings.daytime = day ? -1 : 0;
        session.car.engineOn = -1;
        placeCab(252.5f, 380.5f, 450.0f);
        expectSameAsReference(*city, "haze below nothing");
    }
}

// Frames one after another that keep the heading: moved on, out of low detail and into it again,
// then on another screen, each must be what a first frame from there would be.
TEST_F(ViewReference, FramesThatKeepTheHeading) {
    auto city = generatedCityWithPatternedArt();
    openScreen(320, 200);
    session.car.engineOn = -1;
    settings.lowDetail = -1;
    placeCab(252.5f, 380.5f, 450.0f);
    expectSameAsReference(*city, "first frame");
    placeCab(253.25f, 381.25f, 450.0f);
    expectSameAsReference(*city, "moved on");
    settings.lowDetail = 0;
    expectSameAsReference(*city, "full detail");
    settings.lowDetail = -1;
    expectSameAsReference(*city, "low detail again");
    openScreen(640, 480);
    expectSameAsReference(*city, "a larger screen");
}

// A frame right after one from a very different view: the cell copy follows what the last frame's
// rays reached, and rays and ground beyond it must still come out as those of a first frame.
struct Pass {
    float x, y, angle;
    const char* what;
};

void expectFramesAsFresh(ViewReference& world, CityMap& city, const std::vector<Pass>& passes) {
    for (int32_t width : {320, 640}) {
        world.openScreen(width, width == 320 ? 200 : 480);
        for (bool lowDetail : {false, true}) {
            world.settings.lowDetail = lowDetail ? -1 : 0;
            for (const Pass& pass : passes) {
                world.placeCab(pass.x, pass.y, pass.angle);
                world.expectSameAsReference(city, pass.what);
            }
        }
    }
}

TEST_F(ViewReference, FramesRightAfterAFarDifferentView) {
    auto city = generatedCityWithPatternedArt();
    session.car.engineOn = -1;
    std::vector<Pass> frames{{252.5f, 380.5f, 450.0f, "street"},
                             {506.5f, 40.5f, 900.0f, "highway after the street"},
                             {252.5f, 380.5f, 450.0f, "street after the highway"},
                             {216.0f, 224.0f, 900.0f, "crossing"},
                             {216.2f, 224.3f, 3000.0f, "crossing, turned round"},
                             {252.5f, 380.5f, 450.0f, "street after the crossing"}};
    // A short drive on down the street, weaving.
    for (int32_t step = 1; step <= 8; ++step) {
        const float along = 0.3f * static_cast<float>(step);
        frames.push_back({252.5f + along * 0.707f,
                          380.5f + along * 0.707f,
                          450.0f + (step % 4 < 2 ? 30.0f : -30.0f) * static_cast<float>(step % 2 + 1),
                          "drive"});
    }
    for (bool day : {false, true}) {
        settings.daytime = day ? -1 : 0;
        expectFramesAsFresh(*this, *city, frames);
    }
}

// Close walls all round, then a turn or a step that opens a gap onto open ground and a far wall:
// the last frame reached a few cells, this one's rays and ground run hundreds of cells on.
TEST_F(ViewReference, AGapOpensOntoTheDistance) {
    resetViewState();
    patternedArt();
    patternedSky();
    mixingShades();
    auto city = openCity();
    for (int32_t x = 104; x < 600; ++x)
        for (int32_t y = 60; y <= 140; ++y) setKind(mapCell(*city, x, y), (x * 3 + y) % 8);
    place(*city, wallWord(2), 103, 90, 103, 110);
    place(*city, wallWord(5), 96, 90, 103, 90);
    place(*city, wallWord(5), 96, 110, 103, 110);
    // A gap on either side, just outside the view straight ahead.
    for (int32_t y : {97, 103}) makeGround(mapCell(*city, 103, y));
    place(*city, wallWord(7), 600, 40, 600, 160);
    session.car.engineOn = -1;
    std::vector<Pass> frames;
    for (int32_t step = 0; step <= 8; ++step)
        frames.push_back({100.5f, 100.5f, 40.0f * static_cast<float>(step), "turning"});
    for (int32_t step = 0; step <= 8; ++step)
        frames.push_back({100.5f, 100.5f, 3600.0f - 40.0f * static_cast<float>(step), "turning back"});
    for (int32_t step = 0; step <= 6; ++step)
        frames.push_back({100.5f, 100.5f - 0.4f * static_cast<float>(step), 0.0f, "stepping aside"});
    expectFramesAsFresh(*this, *city, frames);
}

} // namespace
