// Rain, storms, lightning, wipers and the drops on the glass.
#include <cmath>
#include <limits>

#include "driving_fixture.h"
#include "render/screen.h"
#include "vehicles/weather.h"

namespace {

// Exercises the weather rules by writing session, settings and frame-rate values by hand, running
// cab or world updates one frame at a time and reading the session and the map back. The tests
// start in a small dry scene with weather decisions switched off. Tables that start over call
// SetUp for each case, and it replaces the session, the settings and the frame-rate record, so a
// case writes its own values after that call. Flags are 0 for off and -1 for on.
class WeatherTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        screen.width = 320;
        screen.height = 200;
        session.dashboardHeight = 60;
        settings.weather = 0; // decisions only where a test asks for them
        // The base SetUp has to run first, because it seeds the random table this reset draws
        // from.
        resetWeather(session, randomTable);
    }

    int32_t activeDrops() const {
        int32_t count = 0;
        // A set flag is -1, so the comparison is added rather than the flag itself, which would
        // count downwards.
        for (const WindshieldDrop& drop : session.drops) count += drop.active != 0;
        return count;
    }

    // Every draw of the random table returns this value from now on.
    void fixDraws(float value) { randomTable.entries.fill(value); }
};

TEST_F(WeatherTest, ResetClearsTheGlassTheSkyAndTheBanners) {
    session.raining = -1;
    session.storm = -1;
    session.lightning = -1;
    session.lightningTime = 0.2f;
    session.nextDrop = 77;
    session.drops[5].active = -1;
    session.drops[5].dropKind = 5;
    session.drops[5].pose.x = 12;
    session.messageTime = 120;
    session.ratingShowTime = 300;
    // A draw just below 1 gives the longest weather period, 44, which is also the upper bound in
    // the test of the weather setting. It has to be in place before the reset draws.
    fixDraws(0.999f);
    resetWeather(session, randomTable);
    EXPECT_EQ(session.raining | session.storm | session.lightning, 0);
    EXPECT_EQ(session.lightningTime, 0.0f);
    EXPECT_EQ(session.nextDrop, 1);
    EXPECT_EQ(session.drops[5].active, 0);
    EXPECT_EQ(session.drops[5].dropKind, 1);
    EXPECT_EQ(session.drops[5].pose.x, 0.0f);
    EXPECT_EQ(session.weatherPeriod, 44);
    EXPECT_EQ(session.messageTime, 0.0f);
    EXPECT_EQ(session.ratingShowTime, 0.0f);
}

TEST_F(WeatherTest, LightningFlashesOnlyAtNightInTheRain) {
    struct Case {
        int8_t daytime;
        int8_t raining;
        bool flashes;
    };
    const Case cases[] = {{-1, -1, false}, {-1, 0, false}, {0, 0, false}, {0, -1, true}};
    for (const Case& c : cases) {
        SetUp();
        settings.daytime = c.daytime;
        session.raining = c.raining;
        session.storm = c.raining;
        int32_t flashes = 0;
        for (int32_t second = 0; second < 2000; ++second) {
            // Raised before each update so that every pass counts as a new second; 2000 passes
            // then stand for 2000 seconds, not 2000 frames.
            session.secondTick = -1;
            updateWorld();
            if (session.lightning != 0) {
                ++flashes;
                EXPECT_FLOAT_EQ(session.lightningTime, 0.25f);
                // A flag left standing would be counted as another flash in the next pass.
                session.lightning = 0; // what the drive clock does a few frames later
            }
        }
        // A loose floor, one flash in 50 seconds on average, so the test does not depend on the
        // exact draws.
        if (c.flashes) EXPECT_GT(flashes, 40);
        else EXPECT_EQ(flashes, 0) << "daytime " << int(c.daytime) << " rain " << int(c.raining);
    }
}

TEST_F(WeatherTest, TheWeatherSettingDecidesWhetherRainComes) {
    for (int8_t weather : {0, -1}) {
        SetUp();
        settings.weather = weather;
        int32_t rainySeconds = 0;
        for (int32_t second = 0; second < 3000; ++second) {
            session.secondTick = -1;
            updateWorld();
            rainySeconds += session.raining != 0;
            // The bounds are checked after every update with the setting off as well as on.
            EXPECT_GE(session.weatherPeriod, 15);
            EXPECT_LE(session.weatherPeriod, 44);
        }
        if (weather != 0) EXPECT_GT(rainySeconds, 0);
        else EXPECT_EQ(rainySeconds, 0);
    }
}

TEST_F(WeatherTest, RoofsKeepRainOffTheGlassAndTheRoadDry) {
    session.raining = -1;
    cellOf(500, 500) |= cellRoofed; // the cab stands at (500.5, 500.5), which rounds to (500, 500)
    // A drop that is already on the glass tells two rules apart: a roof stops new drops but does
    // not remove old ones. The count must therefore stay at exactly 1 under the roof.
    WindshieldDrop& old = session.drops[9];
    old.active = -1;
    old.dropKind = 3; // storm drops stay where they landed
    old.pose.x = 100;
    old.pose.y = 50;
    old.pose.angle = 2700; // far from the blade at rest
    for (int32_t i = 0; i < 400; ++i) updateWorld();
    EXPECT_EQ(session.covered, -1);
    EXPECT_EQ(activeDrops(), 1);

    // Clears the roof bit alone, so the cell keeps its ground kind and open flag.
    cellOf(500, 500) &= ~cellRoofed;
    for (int32_t i = 0; i < 400; ++i) updateWorld();
    EXPECT_EQ(session.covered, 0);
    EXPECT_GT(activeDrops(), 1);
}

TEST_F(WeatherTest, WetRoadsLowerTheGripUnlessCovered) {
    struct Case {
        int8_t raining;
        int8_t storm;
        int8_t covered;
        float grip;
    };
    const Case cases[] = {
        {0, 0, 0, 0.035f},
        {-1, 0, 0, 0.025f},
        {-1, -1, 0, 0.015f},
        {-1, -1, -1, 0.035f},
    };
    for (const Case& c : cases) {
        SetUp();
        session.raining = c.raining;
        session.storm = c.storm;
        // Set by hand, and it holds because drive() runs the cab update without the world update
        // that works out the cover from the map.
        session.covered = c.covered;
        placeCab(300.5f, 300.5f, 0.0f, 0.0f);
        cab.vy = 0.5f; // sliding sideways; the grip pulls the velocity onto the heading
        drive({});
        // The heading is 0, so vx starts at 0 and all of it comes from the grip. On a dry road
        // that is 0.035 x 0.5 x 0.997 = 0.01745, in a storm 0.015 x 0.5 x 0.997 = 0.00748.
        EXPECT_NEAR(cab.vx, c.grip * 0.5f * 0.997f, 1e-6) << "grip " << c.grip;
    }
}

TEST_F(WeatherTest, ShardsWrapAroundTheDropSlots) {
    session.nextDrop = 127;
    session.crashed = -1;
    fixDraws(0.2f); // floor(0.2 x 7) + 3 = 4 shards
    updateWorld();
    // Slots count from 1 and the array from 0. Four shards starting at 127 fill 127 and 128, then
    // go on at 1 and 2, which leaves slot 3 untouched and next in line.
    for (int32_t slot : {127, 128, 1, 2}) {
        EXPECT_EQ(session.drops[slot - 1].active, -1) << slot;
        EXPECT_EQ(session.drops[slot - 1].dropKind, 5) << slot;
    }
    EXPECT_EQ(session.drops[2].active, 0);
    EXPECT_EQ(session.nextDrop, 3);
    EXPECT_EQ(session.crashed, 0);
}

TEST_F(WeatherTest, WipeToleranceFollowsTheFrameRate) {
    struct Case {
        float fps;
        int32_t tolerance;
    };
    // The measured rates follow 3000 / fps in tenths of a degree: 3000 / 30 = 100 and 3000 / 50 =
    // 60. At 0.5 that would be 6000, but the result stops at 3600, a full circle.
    const Case cases[] = {
        {30.0f, 100},
        {60.0f, 50},
        {50.0f, 60},
        {0.0f, 60},                                  // no measurement yet: as at scale 1.0
        {std::numeric_limits<float>::infinity(), 0}, // two readings in one tick
        {0.5f, 3600},                                // a stalled frame wipes everything
    };
    for (const Case& c : cases) EXPECT_EQ(wipeTolerance(c.fps), c.tolerance) << c.fps;
}

TEST_F(WeatherTest, TheBladeWipesAtRestToo) {
    fps.fps = 50.0f; // tolerance 60 tenths
    for (float heading : {1836.0f + 59.0f, 1836.0f + 61.0f}) {
        SetUp();
        // SetUp has just reset the frame rate, so the tolerance of 60 needs it set again.
        fps.fps = 50.0f;
        WindshieldDrop& drop = session.drops[0]; // odd slots move on even frames
        drop.active = -1;
        drop.dropKind = 3;
        drop.pose.x = 160;
        drop.pose.y = 70;
        drop.pose.angle = heading;
        updateWorld(); // wipers off: the blade rests at 3.2044 rad, 1836 tenths
        // The two headings lie one tenth either side of the limit: 1895 is wiped, 1897 stays.
        EXPECT_EQ(drop.active != 0, heading > 1836.0f + 60.0f) << heading;
    }
}

TEST_F(WeatherTest, SimplifiedControlsParkTheWipersInDryWeather) {
    settings.simplifiedControls = -1;
    session.car.engineOn = -1;
    session.car.wipersOn = -1;
    session.wiperAngle = 1.5f * 3.14159f;
    session.wiperDirection = -1;
    cab.x = 300.5f;
    int32_t frames = 0;
    // The limit of 200 frames turns a blade that never parks into a failed check instead of an
    // endless loop.
    while (session.car.wipersOn != 0 && frames < 200) {
        drive({});
        updateWorld();
        ++frames;
    }
    EXPECT_EQ(session.car.wipersOn, 0);
    EXPECT_LT(session.wiperAngle / 3.14159f, 1.05f);
    // The blade has to stop soon after passing 1.05 pi: with 3.14159 for pi, the accepted angles
    // lie between about 3.259 and 3.299 rad.
    EXPECT_GT(session.wiperAngle / 3.14159f, 1.05f - 0.04f / 3.14159f);
    const float parked = session.wiperAngle;
    for (int32_t i = 0; i < 10; ++i) updateWorld();
    EXPECT_EQ(session.wiperAngle, parked); // switched off: the blade stays
    session.raining = -1;
    // The cab update alone switches the wipers back on in the rain; no world update is needed for
    // it.
    drive({});
    EXPECT_EQ(session.car.wipersOn, -1);
}

TEST_F(WeatherTest, WipersSweepBetweenPiAndTwoPi) {
    session.car.engineOn = -1;
    session.car.wipersOn = -1;
    // Both start values lie outside the sweep, so the first reading replaces them.
    float lowest = 10;
    float highest = 0;
    for (int32_t i = 0; i < 500; ++i) {
        updateWorld();
        lowest = std::min(lowest, session.wiperAngle);
        highest = std::max(highest, session.wiperAngle);
    }
    EXPECT_GE(lowest / 3.14159f, 1.0f);
    EXPECT_LE(highest / 3.14159f, 2.0f);
    // Shows that the blade really travels nearly to the far end; a blade standing still inside the
    // range would pass the two checks before.
    EXPECT_GT(highest / 3.14159f, 1.95f);
    // A broken car's wipers stay where they are.
    session.car.bodyDamage = 0.5f;
    const float angle = session.wiperAngle;
    updateWorld();
    EXPECT_EQ(session.wiperAngle, angle);
}

TEST_F(WeatherTest, AFrameOfNoLengthLetsNoRainFall) {
    session.raining = -1;
    fps.scale = 0.0;
    fps.fps = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < 500; ++i) updateWorld();
    EXPECT_EQ(activeDrops(), 0);
}

TEST_F(WeatherTest, StormsDarkenOpenCellsAroundTheCab) {
    session.raining = -1;
    session.storm = -1;
    for (int32_t x = 480; x < 520; ++x) cellOf(x, 490) = wallCell(2);
    for (int32_t i = 0; i < 2000; ++i) updateWorld();
    int32_t marked = 0;
    for (int32_t x = 0; x < cityCells; ++x) {
        for (int32_t y = 0; y < cityCells; ++y) {
            const uint32_t cell = cellOf(x, y);
            // The wall row is tested first, because its cells differ from open ground too and
            // would otherwise be counted as darkened. It lies 10 cells from the cab, well within
            // the storm's reach.
            if (y == 490 && x >= 480 && x < 520) {
                EXPECT_EQ(cell, wallCell(2));
            } else if (cell != openGround) {
                ++marked;
                // Darkening clears the three kind bits and keeps the open flag: 0x0203 becomes
                // 0x0200.
                EXPECT_EQ(cell, openGround & ~7u);
                EXPECT_LE(std::abs(x - 500), 32);
                EXPECT_LE(std::abs(y - 500), 32);
            }
        }
    }
    EXPECT_GT(marked, 50);
    for (const WindshieldDrop& drop : session.drops) {
        if (drop.active != 0) {
            EXPECT_TRUE(drop.dropKind == 3 || drop.dropKind == 4);
        }
    }
}

} // namespace
