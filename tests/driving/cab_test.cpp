// The cab's driving rules, one frame or a few at a time, on an open test city.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "driving_fixture.h"
#include "core/numeric.h"
#include "trips/trips.h"

namespace {

using CabTest = DrivingTest;

// One frame adds 0.035, so 40 frames would reach 1.4 and the limit of 1.2 must hold. Going back to
// -1.2 takes about 69 frames, which 80 cover. The heading is in tenths of a degree and stays at
// 900 because the cab has no speed.
TEST_F(CabTest, SteeringAtRestBuildsTheTurnRateButDoesNotTurn) {
    drive({TurnRight}, 40);
    EXPECT_FLOAT_EQ(cab.angle, 900.0f);
    EXPECT_FLOAT_EQ(cab.turnRate, 1.2f);
    drive({TurnLeft}, 80);
    EXPECT_FLOAT_EQ(cab.turnRate, -1.2f);
    EXPECT_FLOAT_EQ(cab.angle, 900.0f);
}

// A stalled frame (eight seconds: step 400) asks for a turn of more than a full circle; the
// heading still ends inside [0, 3600) on the remainder of the turn.
TEST_F(CabTest, AVeryLongFrameTurnsByTheRemainderOfTheCircle) {
    for (float rate : {-1.2f, 1.2f}) {
        SetUp();
        placeCab(300.5f, 300.5f, 90.0f, 0.5f);
        cab.turnRate = rate;
        fps.scale = 400.0;
        drive({rate < 0 ? TurnLeft : TurnRight});
        EXPECT_GE(cab.angle, 0.0f);
        EXPECT_LT(cab.angle, 3600.0f);
        EXPECT_NEAR(cab.angle, rate < 0 ? 3300.0f : 2100.0f, 0.5f) << rate; // 480 degrees = 120
    }
}

// Right wins when both keys are held, and positive rates turn right. The second frame continues
// from the first, so the smooth key's half step of 0.0175 is added to 0.035.
TEST_F(CabTest, LeftAndRightTogetherSteerRight) {
    drive({TurnLeft, TurnRight});
    EXPECT_FLOAT_EQ(cab.turnRate, 0.035f);
    drive({TurnLeft, TurnRight, SmoothMovement});
    EXPECT_FLOAT_EQ(cab.turnRate, 0.035f + 0.0175f);
}

TEST_F(CabTest, BentCarPullsToOneSide) {
    struct Case {
        float damage;
        float carSpeed;
        bool reverse;
        float angleAfter;
    };
    // Above the damage threshold the pull is 3 tenths of a degree times the damage: 0.5 gives 1.5.
    // At speed 0.1, half of 0.2, that halves to 0.75. In reverse it is subtracted from 0 and wraps
    // to 3598.5.
    const Case cases[] = {
        {0.2f, 0.3f, false, 0.0f}, // not bent enough
        {0.5f, 0.3f, false, 1.5f}, // 0.15 degrees per step
        {1.0f, 0.3f, false, 3.0f},
        {0.5f, 0.1f, false, 0.75f},  // scaled down below speed 0.2
        {0.5f, 0.3f, true, 3598.5f}, // mirrored in reverse
    };
    for (const Case& c : cases) {
        SetUp();
        session.car.bodyDamage = c.damage;
        session.car.reverseGear = c.reverse ? -1 : 0;
        placeCab(300.5f, 300.5f, 0.0f, c.carSpeed);
        drive({});
        EXPECT_NEAR(cab.angle, c.angleAfter, 1e-3) << "damage " << c.damage << " speed " << c.carSpeed;
    }
}

TEST_F(CabTest, TurboBuildsUpToItsStage) {
    for (int8_t stage : {0, 1, 3}) {
        SetUp();
        session.car.turboStage = stage;
        session.car.engineOn = -1;
        float highest = 0;
        for (int32_t i = 0; i < 200; ++i) {
            // Placing the cab anew before every frame holds its speed at 1.0 and keeps it from
            // reaching a wall, so boost is the one thing that builds up.
            placeCab(400.5f, 400.5f, 90.0f, 1.0f); // a steady cruise in the middle of the city
            drive({Accelerate});
            // The peak is tracked besides the final value, so a boost that overshoots the stage's
            // limit and settles back is caught. Stage 3 may reach 1.65 and stage 0 stays at zero.
            highest = std::max(highest, session.car.boost);
        }
        EXPECT_FLOAT_EQ(highest, 0.55f * stage) << "stage " << int(stage);
        EXPECT_FLOAT_EQ(session.car.boost, 0.55f * stage);
    }
}

TEST_F(CabTest, AcceleratingWithTheEngineOffDoesNothing) {
    drive({Accelerate}, 200);
    EXPECT_FLOAT_EQ(cab.x, 500.5f);
    EXPECT_FLOAT_EQ(cab.y, 500.5f);
    EXPECT_EQ(session.car.fuelUsed, 0.0f);
    EXPECT_EQ(sound.channels[1].keyOn, 0);
}

TEST_F(CabTest, AFullTankLastsTwentyThousandSteps) {
    session.car.engineOn = -1;
    cab.x = 300.5f; // away from the free service
    int32_t frames = 0;
    // The frame limit ends the loop even if the engine does not stop by itself. At 20000 frames
    // for a full tank, one frame uses about 0.00005, and the tolerance of 40 leaves room for
    // rounding in that long float sum.
    while (session.car.engineOn != 0 && frames < 30000) {
        drive({Accelerate, Brake}); // throttle against the brake: fuel burns, the cab stays
        ++frames;
    }
    EXPECT_NEAR(frames, 20000, 40);
    // The comparison is exact on purpose: the used share has to stop at 1 and not run past it.
    EXPECT_EQ(session.car.fuelUsed, 1.0f);
    EXPECT_EQ(std::string(session.message.view()), "You're out of fuel!");
}

// The one-shot commands in the order they are tested: of two released together only the first
// acts. The cab acts on its own commands; the overlay and detail switches are the drive loop's,
// which acts on the same pick (a drive scenario watches it), so the cab leaves them alone.
TEST_F(CabTest, OnlyTheFirstReleasedActionIsHandled) {
    struct Command {
        int32_t slot;
        int8_t* flag;
        bool cabs; // the cab flips it; otherwise the drive loop does
    };
    const Command order[] = {
        {StartEngine, &session.car.engineOn, true},
        {Reverse, &session.car.reverseGear, true},
        {Wiper, &session.car.wipersOn, true},
        {MapZoom, &session.car.minimapZoom, true},
        {ToggleMap, &session.car.mapView, true},
        {Exit, &session.pauseRequested, true},
        {FindHome, &session.car.gpsHome, true},
        {GameStats, &settings.showGameStats, false},
        {LowDetail, &settings.lowDetail, false},
    };
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        SetUp();
        cab.x = 300.5f; // away from the driveway and the garage
        const int8_t first = *order[i].flag;
        const int8_t second = *order[i + 1].flag;
        drive({order[i].slot, order[i + 1].slot});
        setKeys({});
        const DriveInput input = driveInputOf(keys);
        EXPECT_EQ(oneShotAction(input), order[i].slot) << "slot " << order[i].slot;
        DriveWorld simulation = world();
        updateCab(simulation, input, frame());
        if (order[i].cabs) EXPECT_NE(*order[i].flag, first) << "slot " << order[i].slot;
        else EXPECT_EQ(*order[i].flag, first) << "slot " << order[i].slot << " is the drive loop's";
        EXPECT_EQ(*order[i + 1].flag, second) << "slot " << order[i + 1].slot;
    }
}

TEST_F(CabTest, FindHomeNeedsAnEmptyCabAndFuel) {
    struct Case {
        int32_t trip;
        float fuel;
        int8_t gpsHome;
    };
    // Trip 0 means an empty cab, and fuelUsed 1.0 means an empty tank because it counts what has
    // been burnt. A refused request leaves the flag at 0 and shows no message.
    const Case cases[] = {{0, 0.5f, -1}, {3, 0.5f, 0}, {0, 1.0f, 0}};
    for (const Case& c : cases) {
        SetUp();
        cab.x = 300.5f;
        session.currentTrip = c.trip;
        session.car.fuelUsed = c.fuel;
        drive({FindHome});
        drive({});
        EXPECT_EQ(session.car.gpsHome, c.gpsHome) << c.trip << " " << c.fuel;
        EXPECT_EQ(std::string(session.message.view()), c.gpsHome != 0 ? "set gps to home." : "");
    }
}

TEST_F(CabTest, StartingTheEngine) {
    struct Case {
        float engineTemp;
        float fuelUsed;
        bool onHome;
        int8_t engineAfter;
        const char* message;
    };
    // The limits are probed from both sides: 4.0 is still too hot while 3.9 is not, and 0.9 of the
    // tank used still leaves fuel. The driveway message is a hint and does not stop the engine
    // from starting.
    const Case cases[] = {
        {4.0f, 0.0f, false, 0, "temps are still too hot!"},
        {3.9f, 1.0f, false, 0, "can't run without gas!"},
        {3.9f, 0.9f, true, -1, "move out of the driveway."},
        {0.0f, 0.0f, false, -1, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        session.car.engineTemp = c.engineTemp;
        session.car.fuelUsed = c.fuelUsed;
        if (!c.onHome) cab.x = 300.5f;
        drive({StartEngine});
        drive({});
        EXPECT_EQ(session.car.engineOn, c.engineAfter) << c.message;
        EXPECT_EQ(std::string(session.message.view()), c.message);
    }
    // A running engine stops and nothing else happens.
    drive({StartEngine});
    // The last case of the loop left the engine running, so this release finds it on and switches
    // it off.
    drive({});
    EXPECT_EQ(session.car.engineOn, 0);
}

// The limit lies between the two speeds. The cab is placed again for the second try so that it
// starts from a known speed and not from what the first frames left.
TEST_F(CabTest, ReverseEngagesOnlyBelowWalkingPace) {
    placeCab(300.5f, 300.5f, 0.0f, 0.15f);
    drive({Reverse});
    drive({});
    EXPECT_EQ(session.car.reverseGear, 0);
    placeCab(300.5f, 300.5f, 0.0f, 0.05f);
    drive({Reverse});
    drive({});
    EXPECT_EQ(session.car.reverseGear, -1);
}

TEST_F(CabTest, WallHitsDamageAboveSpeedPointTwoAndAlwaysBounce) {
    struct Case {
        float carSpeed;
        float damage;
        int8_t crashed;
    };
    const Case cases[] = {{0.25f, 0.03f, -1}, {0.1f, 0.0f, 0}};
    for (const Case& c : cases) {
        SetUp();
        for (int32_t y = 0; y < cityCells; ++y) cellOf(510, y) = wallCell(3);
        session.currentTrip = 1;
        session.tripStars = 5;
        placeCab(509.1f, 500.5f, 0.0f, c.carSpeed);
        drive({});
        EXPECT_NEAR(session.car.bodyDamage, c.damage, 1e-6) << c.carSpeed;
        EXPECT_EQ(session.crashed, c.crashed);
        EXPECT_LT(cab.vx, 0.0f);
        EXPECT_LT(cab.x, 509.1f);
        EXPECT_EQ(session.tripStars, 4);
        EXPECT_EQ(sound.channels[5].keyOn, -1);
        EXPECT_EQ(sound.channels[5].frequency, 400.0);
        EXPECT_EQ(cellOf(510, 500), wallCell(3));
    }
}

TEST_F(CabTest, FastHitsBreakCornerObstacles) {
    // Texture 24 marks the breakable corner obstacles. Above speed 0.2 the hit swaps the wall flag
    // for the open flag in the grid itself; at 0.1 the cell must stay the same word, bit for bit.
    for (float carSpeed : {0.3f, 0.1f}) {
        SetUp();
        cellOf(510, 500) = wallCell(24);
        placeCab(509.1f, 500.5f, 0.0f, carSpeed);
        drive({});
        const uint32_t cell = cellOf(510, 500);
        if (carSpeed > 0.2f) {
            EXPECT_NE(cell & cellOpen, 0u);
            EXPECT_EQ(cell & cellWall, 0u);
        } else {
            EXPECT_EQ(cell, wallCell(24));
        }
    }
}

TEST_F(CabTest, SimplifiedControlsReverseOnTheBrakeKey) {
    settings.simplifiedControls = -1;
    cab.x = 300.5f;
    // With simplified controls, braking at rest selects reverse in the same frame, without the
    // press and release that the Reverse command needs.
    drive({Brake});
    EXPECT_EQ(session.car.reverseGear, -1);
    drive({Brake}, 60);
    EXPECT_LT(cab.y, 500.5f - 1.0f); // backwards from heading 90, engine off
    // The speed is taken while the cab still rolls backwards, as the mark that five frames of the
    // accelerate key must bring down. The gear has to stay in reverse meanwhile, because the cab
    // has not stopped yet.
    const float backwards = speed(cab);
    session.car.engineOn = -1;
    drive({Accelerate}, 5); // the accelerate key brakes in reverse
    EXPECT_LT(speed(cab), backwards);
    EXPECT_EQ(session.car.reverseGear, -1);
}

TEST_F(CabTest, SimplifiedControlsStartTheEngineOnANewSecond) {
    settings.simplifiedControls = -1;
    drive({});
    EXPECT_EQ(session.car.engineOn, 0);
    // With no key held, the automatic start waits for this flag, so the first frame leaves the
    // engine off and the second starts it.
    session.secondTick = -1;
    drive({});
    EXPECT_EQ(session.car.engineOn, -1);
}

TEST_F(CabTest, GarageServiceIsFreeOnlyInArcadeDrives) {
    for (int8_t mode : {1, 2}) {
        SetUp();
        session.mode = mode;
        session.car.bodyDamage = 0.4f;
        session.car.brakeDamage = 0.3f;
        session.car.fuelUsed = 0.7f;
        session.car.gpsHome = -1;
        cab.x = city.homeX + 3.0f;
        cab.y = city.homeY - 2.9f;
        drive({});
        const bool arcade = mode == 1;
        EXPECT_EQ(session.car.fuelUsed, arcade ? 0.0f : 0.7f);
        EXPECT_EQ(session.car.bodyDamage, arcade ? 0.0f : 0.4f);
        EXPECT_EQ(session.car.brakeDamage, arcade ? 0.0f : 0.3f);
        EXPECT_EQ(session.car.gpsHome, 0);
        EXPECT_EQ(session.running, arcade ? -1 : 0); // a career drive ends at the garage
    }
    SetUp();
    session.car.fuelUsed = 0.7f;
    cab.x = city.homeX + 3.0f;
    cab.y = city.homeY + 3.0f; // 6 cells: outside
    drive({});
    EXPECT_EQ(session.car.fuelUsed, 0.7f);
}

TEST_F(CabTest, LeavingTheCityWrecksTheCab) {
    placeCab(1024.2f, 600.5f, 0.0f, 0.5f);
    drive({});
    EXPECT_EQ(cab.x, city.homeX);
    EXPECT_EQ(cab.y, city.homeY);
    EXPECT_FLOAT_EQ(cab.angle, 900.0f);
    EXPECT_EQ(speed(cab), 0.0f);
    EXPECT_EQ(std::string(session.message.view()), "you wrecked your cab!");
}

// Cells beyond the grid block the cab and never take a skid mark; nothing outside is touched.
TEST_F(CabTest, TheGridEdgeBlocksAndIsNeverWritten) {
    placeCab(0.5f, 600.5f, 180.0f, 0.3f);
    drive({});
    EXPECT_GT(cab.vx, 0.0f); // bounced off the outside
    EXPECT_EQ(session.crashed, -1);
    for (int32_t y = 590; y < 610; ++y) EXPECT_EQ(cellOf(0, y), openGround) << y;

    SetUp();
    placeCab(1021.7f, 600.5f, 90.0f, 0.6f);
    cab.turnRate = 1.0f;
    drive({});
    EXPECT_EQ(sound.channels[2].keyOn, -1); // skidding
    // (x - 2, y - 2) takes a mark on its rounded cell; x + 2 rounds to 1024 and is skipped.
    EXPECT_EQ(cellOf(roundHalfEven(cab.x - 2), roundHalfEven(cab.y - 2)) & 7u, 1u);
    for (int32_t y = 590; y < 610; ++y) EXPECT_EQ(cellOf(1023, y), openGround) << y;
}

TEST_F(CabTest, SoundChannelsFollowTheCab) {
    session.car.engineOn = -1;
    session.car.turboStage = 1;
    session.car.boost = 0.2f;
    placeCab(300.5f, 300.5f, 0.0f, 0.5f);
    cab.turnRate = 0.7f;
    drive({TurnRight});
    EXPECT_DOUBLE_EQ(sound.channels[1].frequency, 60.0 * 0.5f + 100.0);
    EXPECT_EQ(sound.channels[1].keyOn, -1);
    EXPECT_EQ(sound.channels[2].keyOn, -1);
    EXPECT_DOUBLE_EQ(sound.channels[3].frequency, 3.33 * (60.0 * 0.5f + 100.0));
    EXPECT_EQ(sound.channels[3].keyOn, -1); // 0.15 of boost left without throttle
    session.car.boost = 0.04f;
    drive({});
    EXPECT_EQ(sound.channels[3].keyOn, 0);
}

TEST_F(CabTest, TemperaturesAndOverheating) {
    session.car.engineOn = -1;
    session.car.engineTemp = 5.005f;
    session.car.brakeHeat = 1.5f;
    updateEngineTemperatures(session, cab, fpsScale(fps));
    EXPECT_FLOAT_EQ(session.car.engineTemp, 5.005f * 0.998f);
    EXPECT_EQ(session.car.engineOn, -1); // cooled below 5.0: still running
    session.car.engineTemp = 5.02f;
    updateEngineTemperatures(session, cab, fpsScale(fps));
    EXPECT_EQ(session.car.engineOn, 0);
    EXPECT_NEAR(session.car.brakeDamage, 2 * 0.0002f, 1e-7);
    EXPECT_NEAR(session.car.brakeHeat, 1.5f * std::pow(0.999f, 2.0f), 1e-5);
    // A faster cab heats its engine; a radiator stage cools it faster.
    session.car.engineTemp = 1.0f;
    session.car.radiatorStage = 2;
    placeCab(300.5f, 300.5f, 0.0f, 1.0f);
    updateEngineTemperatures(session, cab, fpsScale(fps));
    EXPECT_FLOAT_EQ(session.car.engineTemp, (1.0f + 0.01f) * 0.997f);
}

TEST_F(CabTest, WearIsClampedAtOne) {
    addWear(session.car, 1, 0.7f);
    addWear(session.car, 1, 0.7f);
    addWear(session.car, 2, 0.25f);
    addWear(session.car, 4, 0.5f); // no such gauge
    EXPECT_EQ(session.car.bodyDamage, 1.0f);
    EXPECT_EQ(session.car.brakeDamage, 0.25f);
    EXPECT_EQ(session.car.fuelUsed, 0.0f);
}

} // namespace
