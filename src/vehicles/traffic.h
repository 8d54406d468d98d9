// Traffic: 32 vehicles stamped into the city each frame, moving along the lanes.
#pragma once
#include <array>
#include <cstdint>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "vehicles/vehicle.h"

// The 32 vehicles of a drive: vehicle i is [i - 1].
using Traffic = std::array<Vehicle, 32>;

// Puts a vehicle at (x, y) heading along +x with a type drawn from the table.
void placeVehicle(Vehicle& vehicle, int32_t x, int32_t y, RandomTable& table, const AngleTables& angles);
// Saves and stamps the 4 x 8 footprint and counts it, or marks the vehicle stuck when a cell is taken.
void stampVehicle(Vehicle& vehicle, CityMap& city, int32_t& trafficCount);
// Whether the vehicle may advance: nothing stamped eight cells ahead and the cab not there.
void decideMayMove(Vehicle& vehicle, const CityMap& city, const Pose& cab);
// Lifts the stamp, advances, snaps a stuck vehicle back into a lane, and turns at junctions
// (drawing from the table); nothing turns near the cab.
void moveVehicle(Vehicle& vehicle, CityMap& city, const Pose& cab, RandomTable& table, const AngleTables& angles,
                 double step);
// Places the 32 vehicles on free junction lanes.
void setupTraffic(Traffic& traffic, const CityMap& city, RandomTable& table, const AngleTables& angles);
// Frames that cover this many steps at the given frame scale (a scale of 0 counts as one tick).
int32_t framesForSteps(double steps, double step);
