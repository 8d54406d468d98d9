// Traffic movement: the stamp is lifted, the vehicle advances, and at the lane crossings of a
// junction it may turn. Stamping itself lives with the footprint.
#include "vehicles/traffic.h"

#include <cmath>
#include <cstdlib>

#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "vehicles/grid_cells.h"
#include "vehicles/traffic_stamp.h"

namespace {

// One clock tick in frame-scale units: the shortest frame the counter can really measure.
constexpr double oneTickStep = 50.0 / 1024.0;
// Placement gives up on a city without a single free lane rather than search for ever.
constexpr int32_t placementTries = 100000;

int32_t lanePosition(float coordinate) {
    const int32_t rounded = roundHalfEven(coordinate);
    return ((rounded % 128) + 128) % 128;
}

void setAxes(Vehicle& vehicle) {
    vehicle.axisY = roundHalfEven(vehicle.pose.dirY);
    vehicle.axisX = roundHalfEven(vehicle.pose.dirX);
}

void liftStamp(Vehicle& vehicle, CityMap& city) {
    const Footprint footprint = footprintOf(vehicle);
    for (int32_t q = -2; q <= 1; ++q) {
        for (int32_t r = -3; r <= 4; ++r) {
            const FootprintPoint p = footprint.at(q, r);
            uint32_t* cell = gridCell(city, p.x, p.y);
            if (cell != nullptr) *cell = vehicle.savedCells[savedCellIndex(q, r)];
        }
    }
}

// A vehicle that could not be stamped moves sideways into the nearest lane and turns round.
void snapToLane(Vehicle& vehicle, int32_t mx, int32_t my, int32_t ex, int32_t ey, const AngleTables& angles) {
    Pose& pose = vehicle.pose;
    if (std::abs(ex) > std::abs(ey)) {
        if (my < 64) pose.y = toSingle(pose.y - my - 3);
        else pose.y = toSingle(pose.y + (128 - my) + 4);
    } else {
        if (mx < 64) pose.x = toSingle(pose.x - mx - 2);
        else pose.x = toSingle(pose.x + (128 - mx) + 3);
    }
    turn(pose, -180.0f, angles);
    advance(pose, 1.0f, angles);
    setAxes(vehicle);
    vehicle.stuck = 0;
}

// The turn rules of the four lane crossings; a left turn first rolls on to the next cell.
void turnAtCrossing(Pose& pose, int32_t mx, int32_t my, int32_t ex, int32_t ey, float advanced,
                    const AngleTables& angles) {
    const auto rollAndTurnLeft = [&] {
        advance(pose, 1.0f - advanced, angles);
        turn(pose, -90.0f, angles);
    };
    if (mx == 126 && my == 4) {
        if (ex == 1) turn(pose, 90.0f, angles);
        else if (ey == 1) rollAndTurnLeft();
    } else if (mx == 126 && my == 125) {
        if (ey == 1) turn(pose, 90.0f, angles);
        else if (ex == -1) rollAndTurnLeft();
    } else if (mx == 3 && my == 125) {
        if (ey == -1) rollAndTurnLeft();
        else if (ex == -1) turn(pose, 90.0f, angles);
    } else if (mx == 3 && my == 4) {
        if (ey == -1) turn(pose, 90.0f, angles);
        else if (ex == 1) rollAndTurnLeft();
    }
}

bool atCrossing(int32_t mx, int32_t my) { return (mx == 126 || mx == 3) && (my == 4 || my == 125); }

} // namespace

int32_t framesForSteps(double steps, double step) {
    // A frame measured as 0 s lasted at most one tick; counting it so keeps the wait finite
    // and still long enough that a vehicle standing on a crossing does not decide again.
    if (!(step >= oneTickStep)) step = oneTickStep;
    return floorToInt(steps / step);
}

void decideMayMove(Vehicle& vehicle, const CityMap& city, const Pose& cab) {
    vehicle.mayMove = -1;
    const int32_t ax = floorToInt(vehicle.pose.x) + 8 * vehicle.axisX;
    const int32_t ay = floorToInt(vehicle.pose.y) + 8 * vehicle.axisY;
    if (ax <= 0 || ax >= 1023 || ay <= 0 || ay >= 1023) return;
    if (isVehicle(mapCell(city, ax, ay))) vehicle.mayMove = 0;
    if (roundHalfEven(std::fabs(ax - cab.x)) <= 3 && roundHalfEven(std::fabs(ay - cab.y)) <= 3) {
        vehicle.mayMove = 0;
    }
}

void moveVehicle(Vehicle& vehicle, CityMap& city, const Pose& cab, RandomTable& table, const AngleTables& angles,
                 double step) {
    Pose& pose = vehicle.pose;
    if (vehicle.stuck == 0) liftStamp(vehicle, city);

    float advanced = 0;
    if (vehicle.mayMove != 0) {
        advanced = step * 0.3 > 1.0 ? 1.0f : toSingle(step * 0.3);
        advance(pose, advanced, angles);
    }
    const int32_t mx = lanePosition(pose.x);
    const int32_t my = lanePosition(pose.y);
    const int32_t ex = roundHalfEven(pose.dirX);
    const int32_t ey = roundHalfEven(pose.dirY);

    if (vehicle.stuck != 0) {
        snapToLane(vehicle, mx, my, ex, ey, angles);
        return;
    }
    if (vehicle.waitFrames > 0) {
        vehicle.waitFrames -= 1;
        return;
    }
    if (std::fabs(cab.x - pose.x) + std::fabs(cab.y - pose.y) <= 12.0f) return;
    if (pose.x < 128.0f || pose.y < 128.0f || pose.x > 896.0f || pose.y > 896.0f) return;

    const Pose before = pose;
    int32_t choice = 0;
    if (atCrossing(mx, my)) {
        choice = floorToInt(next(table) * 2.0f) + 1;
        if (choice == 1) turnAtCrossing(pose, mx, my, ex, ey, advanced, angles);
    }
    if (pose.index != before.index) {
        vehicle.waitFrames = framesForSteps(30.0, step);
        setAxes(vehicle);
        const int32_t lookX = floorToInt(pose.x) + 24 * vehicle.axisX;
        const int32_t lookY = floorToInt(pose.y) + 24 * vehicle.axisY;
        if (cellBlocked(city, lookX, lookY)) {
            // A dead end: the turn is taken back but the wait stays.
            pose = before;
            setAxes(vehicle);
        }
    } else if (choice > 0) {
        vehicle.waitFrames = framesForSteps(10.0, step);
    }
}

void setupTraffic(Traffic& traffic, const CityMap& city, RandomTable& table, const AngleTables& angles) {
    for (Vehicle& vehicle : traffic) {
        for (int32_t tries = 0; tries < placementTries; ++tries) {
            const int32_t a = floorToInt(next(table) * 6.0f) + 1;
            const int32_t b = floorToInt(next(table) * 6.0f) + 1;
            placeVehicle(vehicle, 128 * a + 2, 128 * b + 4, table, angles);
            if (!cellBlocked(city, floorToInt(vehicle.pose.x), floorToInt(vehicle.pose.y))) break;
        }
    }
}
