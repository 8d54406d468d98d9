// Camera numbers and projection tables for both screen sizes, the field of view and copyPose.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

using namespace viewtest;

TEST(Camera, TablesForBothScreens) {
    ViewWorld world;
    Camera& camera = world.camera;
    struct Case {
        int32_t width, height;
        int32_t horizonRow, viewBottom;
        float fov;
        int32_t n;
        int32_t zeroHazeRow;
    };
    for (const Case& c : {Case{320, 200, 84, 150, 65.0f, 64, 89}, Case{640, 480, 202, 359, 60.0f, 128, 214}}) {
        // Must come before the checks: the camera's numbers and tables depend on the screen size,
        // and the second row reuses the same world.
        world.openScreen(c.width, c.height);
        EXPECT_EQ(camera.horizonRow, c.horizonRow);
        EXPECT_EQ(camera.viewTop, 0);
        EXPECT_EQ(camera.viewBottom, c.viewBottom);
        EXPECT_FLOAT_EQ(camera.projectionUnit, c.height / 6.0f);
        EXPECT_FLOAT_EQ(camera.wallAboveHorizon, 0.85f);
        EXPECT_EQ(fieldOfView(c.width, c.height), c.fov);
        // The view's cover mask, made for the screen at its first frame, covers every pixel.
        clearCoverMask(world.scratch, world.frame);
        ASSERT_EQ(world.scratch.cover.covered.size(), static_cast<size_t>(c.width * c.height));
        const std::vector<float>& rowHaze = camera.rowHaze;
        const std::vector<uint8_t>& rowLevel = camera.rowLevel;
        const std::vector<float>& columnLight = camera.columnLight;
        const std::vector<float>& rowFloorDistance = camera.rowFloorDistance;
        // These sizes are asserted, not just expected, because the checks below index the tables
        // and would read past the end of a short one.
        ASSERT_EQ(rowHaze.size(), static_cast<size_t>(c.height));
        ASSERT_EQ(columnLight.size(), static_cast<size_t>(c.width));

        // The haze is zero a little below the horizon, not on it: 5 rows below on the small screen
        // (89 - 84) and 12 on the large one (214 - 202).
        EXPECT_EQ(rowLevel[c.zeroHazeRow], 0);
        EXPECT_FLOAT_EQ(rowHaze[c.zeroHazeRow], 0.0f);
        EXPECT_EQ(rowLevel[c.viewBottom], 16);
        EXPECT_EQ(rowLevel[0], 16);
        // The haze rises on both sides of its zero row.
        EXPECT_GT(rowLevel[c.zeroHazeRow + 10], 0);
        EXPECT_GT(rowLevel[c.zeroHazeRow - 10], 0);

        // The light grows from 0.5 in the middle column to 1.0 at n columns to either side, and
        // stays there out to the edge. At width 320 with n = 64 that means columns 96 and 224.
        EXPECT_FLOAT_EQ(columnLight[c.width / 2], 0.5f);
        EXPECT_FLOAT_EQ(columnLight[c.width / 2 - c.n], 1.0f);
        EXPECT_FLOAT_EQ(columnLight[c.width / 2 + c.n], 1.0f);
        EXPECT_FLOAT_EQ(columnLight[0], 1.0f);
        // One column further in is still below full light, so n is exactly where the rise ends.
        EXPECT_LT(columnLight[c.width / 2 - c.n + 1], 1.0f);

        // Ground seen on a row: about 3.2 x height / (y - horizon) cells away.
        const int32_t y = c.horizonRow + 40;
        // Forty rows below the horizon this gives 3.2 x 200 / 40 = 16 cells on the small screen
        // and 38.4 on the large one, each with 5% leeway.
        EXPECT_NEAR(rowFloorDistance[y], 3.2 * c.height / 40.0, 0.05 * 3.2 * c.height / 40.0);
        EXPECT_GT(rowFloorDistance[y], rowFloorDistance[y + 1]);
    }
}

TEST(Camera, FieldOfViewByAspectRatio) {
    struct Case {
        int32_t width, height;
        float fov;
    };
    // The rows close in on both switches of width over height. 340 x 200 (1.70) still gets 65
    // degrees and 342 x 200 (1.71) gets 75; 318 x 200 (1.59) gets 60, while exactly 1.6 already
    // gets 65.
    for (const Case& c : {Case{800, 450, 75.0f},
                          Case{340, 200, 65.0f},
                          Case{342, 200, 75.0f},
                          Case{318, 200, 60.0f},
                          Case{640, 400, 65.0f}}) {
        EXPECT_EQ(fieldOfView(c.width, c.height), c.fov) << c.width << "x" << c.height;
    }
}

TEST(Camera, CopyPoseResetsDepth) {
    Pose source;
    source.x = 3.0f;
    source.y = 4.0f;
    source.angle = 123.0f;
    source.index = 123;
    // Depth and its rate get values other than 0 and 1, so the checks can tell a reset from a
    // plain copy.
    source.z = 37.5f;
    source.zRate = 0.1f;
    source.turnRate = 1.2f;
    source.vx = 0.25f;
    Pose copy;
    copyPose(copy, source);
    // Only z and zRate go back to their start, 0 and 1; position, heading and motion are carried
    // over.
    EXPECT_EQ(copy.z, 0.0f);
    EXPECT_EQ(copy.zRate, 1.0f);
    EXPECT_EQ(copy.x, 3.0f);
    EXPECT_EQ(copy.y, 4.0f);
    EXPECT_EQ(copy.angle, 123.0f);
    EXPECT_EQ(copy.index, 123);
    EXPECT_EQ(copy.turnRate, 1.2f);
    EXPECT_EQ(copy.vx, 0.25f);
}

} // namespace
