// Traffic: 32 vehicles stamped into the city each frame, moving along the lanes.
#pragma once
#include <array>
#include <cstdint>
#include "city/city_map.h"
#include "vehicles/vehicle.h"

extern std::array<Vehicle, 32> traffic; // vehicle i is traffic[i - 1]

void placeVehicle(Vehicle& vehicle, int32_t x, int32_t y);
void stampVehicle(Vehicle& vehicle, CityMap& city);
void decideMayMove(Vehicle& vehicle);
void moveVehicle(Vehicle& vehicle, CityMap& city);
void setupTraffic();
