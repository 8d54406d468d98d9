// Traffic: waiting, following, the lane snap, junction turns, and the stamp that is always lifted.
#include <random>
#include <vector>

#include "driving_fixture.h"
#include "vehicles/traffic.h"
#include "vehicles/traffic_stamp.h"

namespace {

class TrafficTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        cab.x = 5.0f; // out of the way unless a test moves it
        cab.y = 5.0f;
        for (Vehicle& vehicle : traffic) vehicle = Vehicle{};
    }

    Vehicle placed(int32_t x, int32_t y, float degrees = 0.0f) {
        Vehicle vehicle;
        placeVehicle(vehicle, x, y, randomTable, angles);
        turn(vehicle.pose, degrees, angles);
        return vehicle;
    }

    void stamp(Vehicle& vehicle) { stampVehicle(vehicle, city, trafficCount); }
    void decide(Vehicle& vehicle) { decideMayMove(vehicle, city, cab); }
    void move(Vehicle& vehicle) { moveVehicle(vehicle, city, cab, randomTable, angles, fpsScale(fps)); }

    // One traffic frame for these vehicles: stamp, decide, move.
    void frame(std::vector<Vehicle*> vehicles) {
        for (Vehicle* v : vehicles) stamp(*v);
        for (Vehicle* v : vehicles) decide(*v);
        for (Vehicle* v : vehicles) move(*v);
    }
};

TEST_F(TrafficTest, TheFootprintCoversFourByEightCells) {
    Vehicle vehicle = placed(130, 132);
    vehicle.pose.x = 130.5f;
    vehicle.pose.y = 132.5f;
    stamp(vehicle);
    for (int32_t x = 120; x < 140; ++x) {
        for (int32_t y = 125; y < 140; ++y) {
            const bool inside = x >= 127 && x <= 134 && y >= 130 && y <= 133;
            EXPECT_EQ((cellOf(x, y) & cellVehicle) != 0, inside) << x << "," << y;
        }
    }
}

TEST_F(TrafficTest, TwoVehiclesOnOneSpot) {
    Vehicle first = placed(128 * 2 + 2, 128 * 3 + 4);
    Vehicle second = placed(128 * 2 + 2, 128 * 3 + 4);
    trafficCount = 0;
    frame({&first, &second});
    EXPECT_EQ(trafficCount, 1);
    EXPECT_EQ(second.stuckFrames, 1);
    EXPECT_EQ(second.stuck, 0);
    EXPECT_FLOAT_EQ(second.pose.y, 128.0f * 3 - 3); // lane 125
    EXPECT_FLOAT_EQ(second.pose.angle, 1800.0f);
    EXPECT_NEAR(second.pose.x, 258.0f + 0.3f - 1.0f, 1e-4);
    EXPECT_EQ(second.axisX, -1);
    EXPECT_EQ(second.axisY, 0);
    EXPECT_FLOAT_EQ(first.pose.x, 258.3f);
}

TEST_F(TrafficTest, VehiclesStopInFrontOfTheCabAndBehindEachOther) {
    struct Case {
        float cabX;
        float cabY;
        bool moves;
    };
    const Case cases[] = {{266.5f, 391.0f, false}, {269.4f, 388.0f, false}, {270.6f, 388.0f, true}};
    for (const Case& c : cases) {
        SetUp();
        Vehicle vehicle = placed(258, 388);
        cab.x = c.cabX;
        cab.y = c.cabY;
        frame({&vehicle});
        EXPECT_EQ(vehicle.pose.x != 258.0f, c.moves) << c.cabX << "," << c.cabY;
    }
    SetUp();
    Vehicle behind = placed(258, 388);
    Vehicle ahead = placed(268, 388);
    frame({&ahead, &behind});
    EXPECT_FLOAT_EQ(behind.pose.x, 258.0f); // (266, 388) is part of the stamp ahead
    EXPECT_FLOAT_EQ(ahead.pose.x, 268.3f);
}

TEST_F(TrafficTest, TheAdvanceIsCappedAtOneCell) {
    struct Case {
        double step;
        float advance;
    };
    const Case cases[] = {{0.5, 0.15f}, {1.0, 0.3f}, {5.0, 1.0f}, {0.0, 0.0f}};
    for (const Case& c : cases) {
        SetUp();
        fps.scale = c.step;
        Vehicle vehicle = placed(300, 388);
        frame({&vehicle});
        EXPECT_NEAR(vehicle.pose.x - 300.0f, c.advance, 1e-4) << c.step;
    }
}

TEST_F(TrafficTest, JunctionTurnsOnlyAwayFromTheCabAndTheEdge) {
    struct Case {
        int32_t x;
        int32_t y;
        float cabX;
        float cabY;
        int32_t waitFrames;
        bool turns;
    };
    const Case cases[] = {
        {128 * 3 + 126, 128 * 3 + 4, 5.0f, 5.0f, 0, true},
        {128 * 3 + 126, 128 * 3 + 4, 128 * 3 + 126 + 6.0f, 128 * 3 + 4 + 6.0f, 0, false}, // 12 cells
        {128 * 3 + 126, 128 * 3 + 4, 128 * 3 + 126 + 6.0f, 128 * 3 + 4 + 6.5f, 0, true},
        {126, 128 * 3 + 4, 5.0f, 5.0f, 0, false},           // x below 128
        {128 * 7 + 126, 128 * 3 + 4, 5.0f, 5.0f, 0, false}, // x above 896
        {128 * 3 + 126, 128 * 3 + 4, 5.0f, 5.0f, 3, false}, // still waiting
    };
    for (const Case& c : cases) {
        SetUp();
        randomTable.entries.fill(0.1f); // every crossing draw chooses to turn
        fps.scale = 0.0;                // stand on the crossing point
        Vehicle vehicle = placed(c.x, c.y);
        vehicle.waitFrames = c.waitFrames;
        cab.x = c.cabX;
        cab.y = c.cabY;
        frame({&vehicle});
        EXPECT_EQ(vehicle.pose.angle == 900.0f, c.turns) << c.x << " cab " << c.cabX << "," << c.cabY;
        if (c.turns) {
            EXPECT_EQ(vehicle.axisY, 1);
        }
    }
}

// A frame measured as 0 s counts as one tick for the waits: finite, and long enough that the
// vehicle does not decide again on the crossing point it is standing on.
TEST_F(TrafficTest, WaitsStayFiniteAtFrameScaleZero) {
    struct Case {
        double step;
        int32_t turnWait;
        int32_t straightWait;
    };
    const Case cases[] = {{1.0, 30, 10}, {0.5, 60, 20}, {2.0, 15, 5}, {0.0, 614, 204}};
    for (const Case& c : cases) {
        EXPECT_EQ(framesForSteps(30.0, c.step), c.turnWait) << c.step;
        EXPECT_EQ(framesForSteps(10.0, c.step), c.straightWait) << c.step;
    }
    fps.scale = 0.0;
    randomTable.entries.fill(0.1f);
    Vehicle turning = placed(128 * 3 + 126, 128 * 3 + 4);
    frame({&turning});
    EXPECT_EQ(turning.waitFrames, 614);
    randomTable.entries.fill(0.9f); // choice 2: straight on
    Vehicle straight = placed(128 * 3 + 126, 128 * 3 + 4);
    frame({&straight});
    EXPECT_EQ(straight.waitFrames, 204);
    EXPECT_FLOAT_EQ(straight.pose.angle, 0.0f);
}

TEST_F(TrafficTest, ATurnIntoADeadEndIsTakenBack) {
    randomTable.entries.fill(0.1f);
    fps.scale = 0.0;
    cellOf(128 * 3 + 126, 128 * 3 + 4 + 24) = wallCell(5);
    Vehicle vehicle = placed(128 * 3 + 126, 128 * 3 + 4);
    frame({&vehicle});
    EXPECT_FLOAT_EQ(vehicle.pose.angle, 0.0f);
    EXPECT_EQ(vehicle.axisX, 1);
    EXPECT_EQ(vehicle.waitFrames, 614);
}

// Roads on the lines x, y = 128 k (eight cells either side) between solid blocks, with a few
// see-through signs on the roads; the open edge of the grid lets vehicles try to leave it.
void buildBlockCity(CityMap& city) {
    std::mt19937 rng(7);
    for (int32_t x = 0; x < cityCells; ++x) {
        for (int32_t y = 0; y < cityCells; ++y) {
            const bool road = (x % 128) < 9 || (x % 128) > 119 || (y % 128) < 9 || (y % 128) > 119;
            uint32_t cell = road ? openGround : wallCell(1 + (x + y) % 20);
            if (road && rng() % 400 == 0) cell = openGround | cellWall | cellSeeThrough | (9u << 3);
            mapCell(city, x, y) = cell;
        }
    }
}

TEST_F(TrafficTest, EveryStampIsLiftedExactly) {
    buildBlockCity(city);
    const CityCells before = city.cells;
    setupTraffic(traffic, city, randomTable, angles);
    std::mt19937 rng(99);
    const double scales[] = {0.0, 0.3, 1.0, 1.0, 2.5, 6.0};
    int32_t stampedFrames = 0;
    for (int32_t f = 0; f < 3000; ++f) {
        fps.scale = scales[rng() % 6];
        if (rng() % 50 == 0) {
            cab.x = static_cast<float>(rng() % 1024);
            cab.y = static_cast<float>(rng() % 1024);
        }
        trafficCount = 0;
        for (Vehicle& v : traffic) stamp(v);
        stampedFrames += trafficCount;
        for (Vehicle& v : traffic) decide(v);
        for (Vehicle& v : traffic) move(v);
        if (city.cells != before) {
            ADD_FAILURE() << "city changed after the move of frame " << f;
            break;
        }
    }
    EXPECT_GT(stampedFrames, 3000 * 16); // most vehicles are on the road most of the time
}

} // namespace
