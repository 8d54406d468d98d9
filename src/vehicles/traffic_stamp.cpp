// Placing a vehicle and stamping its 4 x 8 footprint of vehicle cells into the city.
#include "vehicles/traffic_stamp.h"

#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "vehicles/traffic.h"

// Turns a vehicle's position and axes into 32 grid cells, checks that they are open, and writes
// vehicle words over them after keeping the old words in savedCells. The whole footprint is
// checked before the first write, so a failed stamp leaves the city untouched. The stuck flag
// tells moveVehicle whether there is a stamp to lift; lifting works out the same cells again, so
// pose and axes must not change in between.
Footprint footprintOf(const Vehicle& vehicle) {
    return {floorToInt(vehicle.pose.x), floorToInt(vehicle.pose.y), vehicle.axisX, vehicle.axisY};
}

FootprintPoint footprintPoint(const Vehicle& vehicle, int32_t q, int32_t r) { return footprintOf(vehicle).at(q, r); }

namespace {

// The part of the stamp word that every point of the footprint shares.
uint32_t stampBase(const Vehicle& vehicle) {
    uint32_t word = 0;
    setKind(word, 7);
    makeVehicleCell(word, vehicle.vehicleType, vehicle.vehicleType == 7 || vehicle.vehicleType == 8);
    const bool positive = vehicle.axisY == 0 ? vehicle.axisX > 0 : vehicle.axisY > 0;
    setFlag(word, cellMirrored, positive);
    return word;
}

// The texture slots of point (q, r) in bytes 2 and 3.
uint32_t stampColumns(const Vehicle& vehicle, int32_t q, int32_t r) {
    const uint32_t along = static_cast<uint32_t>(r + 7);
    // The front row carries the bumper faces in slots 12-15.
    const uint32_t across = static_cast<uint32_t>(r == 4 ? q + 14 : q + 2);
    // The two slots swap bytes with the axis of travel. Along x, point (0, 4) has along 11 and
    // across 14, so byte 2 gets 11 and byte 3 gets 14; along y it is the reverse.
    const uint32_t columnA = vehicle.axisY == 0 ? along : across;
    const uint32_t columnB = vehicle.axisY == 0 ? across : along;
    return (columnA << 16) | (columnB << 24);
}

} // namespace

Blocking footprintBlocked(const Footprint& footprint, CityMap& city) {
    for (int32_t q = -2; q <= 1; ++q) {
        for (int32_t r = -3; r <= 4; ++r) {
            const FootprintPoint p = footprint.at(q, r);
            // This test must come first, so that mapCell is reached only with a cell on the grid.
            if (!insideCity(p.x, p.y)) return {true, nullptr};
            uint32_t& cell = mapCell(city, p.x, p.y);
            if (!isOpen(cell)) return {true, &cell};
        }
    }
    return {};
}

uint32_t stampWord(const Vehicle& vehicle, int32_t q, int32_t r) {
    return stampBase(vehicle) | stampColumns(vehicle, q, r);
}

void placeVehicle(Vehicle& vehicle, int32_t x, int32_t y, RandomTable& table, const AngleTables& angles) {
    vehicle.pose.x = static_cast<float>(x);
    vehicle.pose.y = static_cast<float>(y);
    vehicle.pose.angle = 0.0f;
    turn(vehicle.pose, 0.0f, angles);
    vehicle.axisY = 0;
    vehicle.axisX = 1;
    vehicle.waitFrames = 0;
    vehicle.stuck = 0;
    vehicle.stuckFrames = 0;
    vehicle.vehicleType = static_cast<uint8_t>(floorToInt(next(table) * 8.0f) + 1);
}

void stampVehicle(Vehicle& vehicle, CityMap& city, int32_t& trafficCount) {
    vehicle.axisY = roundHalfEven(vehicle.pose.dirY);
    vehicle.axisX = roundHalfEven(vehicle.pose.dirX);
    const Footprint footprint = footprintOf(vehicle);
    if (footprintBlocked(footprint, city).blocked) {
        // The flag stays set until moveVehicle has snapped the vehicle into a lane; until then no
        // stamp is lifted, as none was made.
        vehicle.stuck = -1;
        vehicle.stuckFrames += 1;
        return;
    }
    vehicle.stuckFrames = 0;
    trafficCount += 1;
    const uint32_t base = stampBase(vehicle);
    for (int32_t q = -2; q <= 1; ++q) {
        for (int32_t r = -3; r <= 4; ++r) {
            const FootprintPoint p = footprint.at(q, r);
            uint32_t& cell = mapCell(city, p.x, p.y);
            // See-through cells are saved too, though not overwritten, so that lifting can restore
            // all 32 without testing them.
            vehicle.savedCells[savedCellIndex(q, r)] = cell;
            // Signs and fences that cars pass under keep their own look.
            if (!isSeeThrough(cell)) cell = base | stampColumns(vehicle, q, r);
        }
    }
}
