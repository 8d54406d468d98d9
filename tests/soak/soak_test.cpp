// Ten minutes of virtual driving with random keys and frame scales (0 among them) in a
// generated city with weather on, through the headless clock. Afterwards nothing is NaN,
// every gauge is in range, and the city differs only where the rules may change it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "city/city_generator.h"
#include "core/city_map.h"
#include "platform/headless/headless.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/drive_input.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "shell/drive_setup.h"
#include "shell/program_clock.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

namespace {

// Runs the game's update steps in a hand-written frame loop and judges the result with the three
// helpers at the top. Set-up builds the angle and random tables, then the city from them, then the
// drive, and copies the cells. Each frame feeds keys, updates the cab, world and traffic, and then
// moves the virtual clock. The cab's pose is checked every frame, the gauges, traffic and
// windshield drops once at the end. The last pass compares the cells with the copy.
bool finitePose(const Pose& p) {
    for (float v : {p.x, p.y, p.dirX, p.dirY, p.z, p.zRate, p.angle, p.vx, p.vy, p.turnRate}) {
        if (!std::isfinite(v)) return false;
    }
    return p.angle >= 0.0f && p.angle < 3600.0f && p.index >= 0 && p.index < 3600;
}

// A NaN fails too, since both comparisons are false for it.
bool inUnitRange(float gauge) { return gauge >= 0.0f && gauge <= 1.0f; }

// Skid marks and storm marks change only the ground kind (to 1 or 0), the trips move the pickup
// marks, and a fast hit opens a corner obstacle (texture 24).
::testing::AssertionResult changedByTheRules(uint32_t before, uint32_t after) {
    // The low three bits and the pickup mark may change in a cell; texture 24 adds the open and
    // wall bits. A differing bit outside this mask fails the cell.
    uint32_t allowed = 7u | cellPickup;
    if (cellTexture(before) == 24) allowed |= cellOpen | cellWall;
    if (((before ^ after) & ~allowed) != 0) return ::testing::AssertionFailure() << "other bits changed";
    // An unchanged kind passes whatever it is: 3 to 1 is accepted, 1 to 3 is not.
    if (cellKind(before) != cellKind(after) && cellKind(after) > 1) {
        return ::testing::AssertionFailure() << "kind " << cellKind(after);
    }
    // If either bit changed, the cell must end up open and without a wall; one without the other
    // is a failure.
    if (((before ^ after) & (cellOpen | cellWall)) != 0 && !(isOpen(after) && isWall(after) == 0)) {
        return ::testing::AssertionFailure() << "obstacle half broken";
    }
    return ::testing::AssertionSuccess();
}

class Soak : public ::testing::Test, public TestGame {};

TEST_F(Soak, TenMinutesOfRandomDriving) {
    headless::reset();
    installProgramTick();
    buildAngleTables(angles);
    seed(randomTable, general, 4242.0);
    makeDefaults(settings, keys, screen.mode);
    settings.weather = -1;
    settings.daytime = 0;
    screen.width = 320;
    screen.height = 200;
    generateCity(city, randomTable, angles);
    session.mode = 2; // a career clock counts up and never ends the drive
    session.running = -1;
    session.dashboardHeight = 60;
    session.car.turboStage = 2;
    setupDrive(*game);
    markPickupSquares(session, city);
    // Copied after the pickup squares are marked, so that the marks made in set-up do not count as
    // changes.
    const CityCells before = city.cells;
    int32_t& trafficCount = drive.trafficCount;

    std::mt19937 rng(2024);
    // Slots are 1-based and repeats weigh the draw: slot 3 appears three times in 18, so it comes
    // up about one time in six.
    const int32_t slots[] = {1, 2, 2, 3, 4, 3, 4, 7, 9, 10, 11, 12, 13, 14, 6, 16, 17, 3};
    const double frameTimes[] = {0.0, 1.0 / 1024, 1.0 / 300, 1.0 / 60, 1.0 / 30, 1.0 / 30, 0.1};
    fpsReset(fps);
    const double start = headless::nowSeconds();
    int64_t frames = 0;
    double driven = 0;
    int32_t rainyFrames = 0;
    int64_t engineFrames = 0;
    int64_t crashes = 0;
    while (headless::nowSeconds() - start < 600.0) {
        if (rng() % 20 == 0) {
            // Steering and smoothing are held for a while; everything else is tapped.
            const int32_t slot = slots[rng() % 18];
            const int32_t scancode = keys.binding[slot - 1];
            if (slot == 3 || slot == 4 || slot == 14) {
                if (rng() % 2 == 0) headless::pressKey(scancode);
                else headless::releaseKey(scancode);
            } else {
                // The last argument runs from 0.05 to 1.04.
                headless::tapKeyAt(headless::nowSeconds(), scancode, 0.05 + (rng() % 100) / 100.0);
            }
        }
        if (frames % 300 == 0) headless::pressKey(72);                                 // mostly on the throttle
        if (frames % 1500 == 750) headless::tapKeyAt(headless::nowSeconds(), 19, 0.2); // reverse
        if (frames % 100 == 0 && session.car.engineOn == 0) headless::pressKey(31);
        if (frames % 100 == 1) headless::releaseKey(31); // the starter is turned on release
        const float x = cab.x;
        const float y = cab.y;
        trafficCount = 0;
        for (Vehicle& v : traffic) stampVehicle(v, city, trafficCount);
        pollControls(ui);
        // Kept from before updateCab, so that damage done in this frame counts as a crash even
        // when crashed is not set.
        const float damage = session.car.bodyDamage;
        DriveWorld simulation = world();
        updateCab(simulation, driveInputOf(keys), frame());
        crashes += session.crashed != 0 || session.car.bodyDamage != damage;
        worldUpdate(simulation, frame());
        stir(randomTable);
        // Every vehicle decides before the next loop moves the first one, so no decision depends
        // on a move made in that loop.
        for (Vehicle& v : traffic) decideMayMove(v, city, cab);
        for (Vehicle& v : traffic) moveVehicle(v, city, cab, randomTable, angles, fpsScale(fps));
        // Measures the clock step made at the end of the previous frame. updateDriveClock below
        // uses that scale at once, moveVehicle only in the next frame.
        fpsTick(fps, ui.clock);
        updateSound(sound);
        headless::advanceSeconds(frameTimes[rng() % 7]);
        updateDriveClock(session, fpsScale(fps));
        session.pauseRequested = 0; // no pause menu here: keep driving
        session.running = -1;
        if (session.car.fuelUsed >= 1.0f) session.car.fuelUsed = 0; // a tank for ten minutes
        driven += std::hypot(cab.x - x, cab.y - y);
        rainyFrames += session.raining != 0;
        engineFrames += session.car.engineOn != 0;
        ++frames;
        // Asserted each frame so that the run stops at the first bad pose; frames is already
        // incremented, so the number in the message starts at 1.
        ASSERT_TRUE(finitePose(cab)) << "frame " << frames;
    }

    std::printf("%lld frames, %.0f cells driven, engine on %lld, crash frames %lld, rain %d, cab (%.1f, %.1f)\n",
                static_cast<long long>(frames),
                driven,
                static_cast<long long>(engineFrames),
                static_cast<long long>(crashes),
                rainyFrames,
                cab.x,
                cab.y);
    const CarState& car = session.car;
    for (float gauge : {car.bodyDamage, car.brakeDamage, car.fuelUsed}) EXPECT_TRUE(inUnitRange(gauge));
    EXPECT_GE(car.engineTemp, 0.0f);
    EXPECT_GE(car.brakeHeat, 0.0f);
    EXPECT_GE(car.boost, 0.0f);
    // With the set-up's stage 2 the limit is 1.1.
    EXPECT_LE(car.boost, 0.55f * car.turboStage);
    EXPECT_TRUE(std::isfinite(car.engineTemp) && std::isfinite(car.brakeHeat) && std::isfinite(session.smoothedSpeed));
    EXPECT_TRUE(std::isfinite(session.wiperAngle));
    for (const Vehicle& v : traffic) EXPECT_TRUE(finitePose(v.pose));
    for (const WindshieldDrop& d : session.drops) EXPECT_TRUE(finitePose(d.pose));
    EXPECT_GE(session.nextDrop, 1);
    EXPECT_LE(session.nextDrop, 128);

    int32_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == city.cells[i]) continue;
        ++changed;
        EXPECT_TRUE(changedByTheRules(before[i], city.cells[i]))
            << "cell (" << i / cityCells << ", " << i % cityCells << ")";
        // Ends the comparison at change 20,001.
        if (changed > 20000) break;
    }
    // The seven frame times average about 0.0268 s, so 600 s takes about 22,400 frames. These
    // three lower bounds keep a run where little happened from passing.
    EXPECT_GT(frames, 20000);
    EXPECT_GT(driven, 300.0);
    EXPECT_GT(rainyFrames, 0);
}

} // namespace
