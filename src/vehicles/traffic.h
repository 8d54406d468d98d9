// Traffic: 32 vehicles stamped into the city each frame, moving along the lanes.
#pragma once
#include <array>
#include <cstdint>
#include "core/city_map.h"
#include "vehicles/vehicle.h"

extern std::array<Vehicle, 32> traffic; // vehicle i is traffic[i - 1]

// Puts a vehicle at (x, y) heading along +x with a random type.
void placeVehicle(Vehicle& vehicle, int32_t x, int32_t y);
// Saves and stamps the 4 x 8 footprint, or marks the vehicle stuck when a cell is taken.
void stampVehicle(Vehicle& vehicle, CityMap& city);
// Whether the vehicle may advance: nothing stamped eight cells ahead and the cab not there.
void decideMayMove(Vehicle& vehicle);
// Lifts the stamp, advances, snaps a stuck vehicle back into a lane, and turns at junctions.
void moveVehicle(Vehicle& vehicle, CityMap& city);
// Places the 32 vehicles on free junction lanes.
void setupTraffic();
// Frames that cover this many steps at the given frame scale (a scale of 0 counts as one tick).
int32_t framesForSteps(double steps, double step);
