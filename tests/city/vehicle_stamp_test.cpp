// Placing a vehicle and stamping its footprint of vehicle cells into the grid.
#include <gtest/gtest.h>

#include "city_fixture.h"
#include "core/pose.h"
#include "core/session_state.h"
#include "vehicles/traffic.h"
#include "vehicles/traffic_stamp.h"

namespace {

// Checks how a vehicle is placed, which cells its footprint covers at each heading, and that a
// stamp is all or nothing. vehicleAt prepares a vehicle, and stampVehicle then saves the words
// under its 32 cells, writes vehicle cells over them and raises trafficCount. A blocked vehicle is
// marked stuck instead, and neither the grid nor the count changes. Tests that loop over cases
// share one trafficCount, so they set it again before each stamp.
class VehicleStamp : public ::testing::Test, public CityRecords {
protected:
    // Vehicles stamped, as a frame counts them.
    int32_t trafficCount = 0;

    // The order matters: placing draws a type and resets the heading, so the wanted type and the
    // turn have to come afterwards. The table is filled with one value to make the draw
    // predictable.
    Vehicle vehicleAt(int32_t x, int32_t y, float turnDegrees, uint8_t type) {
        fillRandomTableWith(randomTable, 0.5f);
        Vehicle v;
        placeVehicle(v, x, y, randomTable, angles);
        v.vehicleType = type;
        turn(v.pose, turnDegrees, angles);
        return v;
    }
};

TEST_F(VehicleStamp, PlaceSetsPositionHeadingAndADrawnType) {
    // The type is the draw times eight, cut to a whole number, plus one: 0.124 gives 0.992 and
    // type 1, 0.125 gives exactly 1 and type 2, and 0.99 gives 7.92 and type 8.
    for (auto [draw, type] : {std::pair{0.0f, 1}, {0.124f, 1}, {0.125f, 2}, {0.99f, 8}}) {
        fillRandomTableWith(randomTable, draw);
        Vehicle v;
        // Stale values go in first, to show that placing clears them and does not rely on a new
        // vehicle.
        v.stuck = -1;
        v.stuckFrames = 9;
        v.waitFrames = 4;
        v.pose.angle = 1234.0f;
        placeVehicle(v, 130, 132, randomTable, angles);
        EXPECT_EQ(v.vehicleType, type) << draw;
        EXPECT_EQ(randomTable.cursor, 1);
        EXPECT_FLOAT_EQ(v.pose.x, 130.0f);
        EXPECT_FLOAT_EQ(v.pose.y, 132.0f);
        EXPECT_EQ(v.pose.index, 0);
        EXPECT_FLOAT_EQ(v.pose.dirX, 1.0f);
        EXPECT_EQ(v.axisX, 1);
        EXPECT_EQ(v.axisY, 0);
        EXPECT_EQ(v.stuck, 0);
        EXPECT_EQ(v.stuckFrames, 0);
        EXPECT_EQ(v.waitFrames, 0);
    }
}

TEST_F(VehicleStamp, FootprintAndStampWordsFollowTheHeading) {
    struct Case {
        float turnDegrees;
        // The footprint is eight cells along the heading (r from -3 to 4) and four across (q from
        // -2 to 1). Heading +x from (130, 132), x is 130 + r, or 127 to 134, and y is 132 + q, or
        // 130 to 133. Heading -x both offsets change sign, giving 126 to 133 and 131 to 134.
        int32_t x0, x1, y0, y1; // cells covered
        bool mirrored;
        bool alongInColumnA;
    };
    const Case cases[] = {
        {0.0f, 127, 134, 130, 133, true, true},     // +x
        {180.0f, 126, 133, 131, 134, false, true},  // -x
        {90.0f, 128, 131, 129, 136, true, false},   // +y
        {270.0f, 129, 132, 128, 135, false, false}, // -y
    };
    for (const Case& c : cases) {
        auto city = plainGroundCity();
        const CityCells before = city->cells;
        trafficCount = 0;
        Vehicle v = vehicleAt(130, 132, c.turnDegrees, 7);
        stampVehicle(v, *city, trafficCount);
        EXPECT_EQ(trafficCount, 1);
        EXPECT_EQ(v.stuck, 0);
        int32_t stamped = 0;
        // The scan is wider than any of the footprints, so a cell stamped just outside one is
        // noticed too.
        for (int32_t x = 120; x < 140; ++x) {
            for (int32_t y = 120; y < 140; ++y) {
                const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                EXPECT_EQ(isVehicle(mapCell(*city, x, y)), inside) << c.turnDegrees << ": " << x << "," << y;
                stamped += inside ? 1 : 0;
            }
        }
        EXPECT_EQ(stamped, 32);
        for (int32_t q = -2; q <= 1; ++q) {
            for (int32_t r = -3; r <= 4; ++r) {
                const FootprintPoint p = footprintPoint(v, q, r);
                const uint32_t cell = mapCell(*city, p.x, p.y);
                EXPECT_EQ(v.savedCells[savedCellIndex(q, r)], before[static_cast<size_t>(p.x) * 1024 + p.y]);
                EXPECT_EQ(cell & 0xFFFFu, stampWord(v, q, r) & 0xFFFFu);
                EXPECT_EQ(cellKind(cell), 7);
                EXPECT_EQ(cellTexture(cell), 7);
                EXPECT_EQ(cell & (cellTall | cellWall | cellSeeThrough | cellOpen | cellPickup | cellRoofed),
                          cellTall | cellWall | cellSeeThrough);
                EXPECT_EQ(isMirrored(cell), c.mirrored) << c.turnDegrees;
                // The two slot bytes number the cell within the vehicle. Along runs from 4 to 11;
                // across runs from 0 to 3, except in the front row, r = 4, where it runs from 12
                // to 15. Headings on the x axis keep along in the lower byte, and those on the y
                // axis swap the two.
                const uint32_t along = static_cast<uint32_t>(r + 7);
                const uint32_t across = static_cast<uint32_t>(r == 4 ? q + 14 : q + 2);
                EXPECT_EQ((cell >> 16) & 0xFFu, c.alongInColumnA ? along : across);
                EXPECT_EQ(cell >> 24, c.alongInColumnA ? across : along);
            }
        }
    }
}

TEST_F(VehicleStamp, OnlyTypesSevenAndEightAreTall) {
    for (uint8_t type = 1; type <= 8; ++type) {
        const Vehicle v = vehicleAt(130, 132, 0.0f, type);
        EXPECT_EQ((stampWord(v, 0, 0) & cellTall) != 0, type >= 7) << int(type);
    }
}

TEST_F(VehicleStamp, BlockedOrOffTheGridFootprintIsNotStampedAtAll) {
    struct Case {
        int32_t x, y;
        float turnDegrees;
        bool wallInFootprint;
    };
    const Case cases[] = {
        {130, 132, 0.0f, true},   // a wall under the last point
        {1021, 500, 0.0f, false}, // the front reaches x = 1025
        {2, 500, 180.0f, false},  // the front reaches x = -2
        {500, 1, 0.0f, false},    // the side reaches y = -1
    };
    for (const Case& c : cases) {
        auto city = plainGroundCity();
        // This is the point q = 1, r = 4: 130 + 4 and 132 + 1. Being the last one, it would expose
        // a stamp that writes cells while it is still checking.
        if (c.wallInFootprint) makeWall(mapCell(*city, 134, 133), 3);
        const CityCells before = city->cells;
        trafficCount = 5;
        Vehicle v = vehicleAt(c.x, c.y, c.turnDegrees, 2);
        // A blocked stamp adds one to the frames already counted, so 3 becomes 4.
        v.stuckFrames = 3;
        const Blocking blocking = footprintBlocked(footprintOf(v), *city);
        stampVehicle(v, *city, trafficCount);
        EXPECT_EQ(v.stuck, -1) << c.x << "," << c.y;
        EXPECT_EQ(v.stuckFrames, 4);
        EXPECT_EQ(trafficCount, 5);
        EXPECT_EQ(city->cells, before);
        // The wall is the cell that blocks; a point off the grid blocks with no cell.
        EXPECT_TRUE(blocking.blocked);
        EXPECT_EQ(blocking.cell, c.wallInFootprint ? &mapCell(*city, 134, 133) : nullptr) << c.x << "," << c.y;
    }
}

TEST_F(VehicleStamp, SecondVehicleOnTheSameSpotIsStuckAndSignsAreNotOverwritten) {
    auto city = plainGroundCity();
    uint32_t sign = 0;
    makeSeeThroughWall(sign, 25);
    // The sign lies at q = -1, r = 1. It is open, so it does not block the vehicle; its word is
    // saved like the others but stays in the grid.
    mapCell(*city, 131, 131) = sign;
    Vehicle first = vehicleAt(130, 132, 0.0f, 3);
    Vehicle second = vehicleAt(130, 132, 0.0f, 4);
    stampVehicle(first, *city, trafficCount);
    EXPECT_EQ(first.stuck, 0);
    EXPECT_EQ(mapCell(*city, 131, 131), sign);
    EXPECT_EQ(first.savedCells[savedCellIndex(-1, 1)], sign);
    // The first vehicle's cells are no longer open, so they block the second, and texture 3
    // remains.
    stampVehicle(second, *city, trafficCount);
    EXPECT_EQ(second.stuck, -1);
    EXPECT_EQ(cellTexture(mapCell(*city, 130, 132)), 3);
}

} // namespace
