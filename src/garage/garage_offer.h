// What the selected garage entry costs, how many stars it needs, and its info line.
#pragma once
#include <cstdint>
#include <string>
#include "render/game_context.h"
#include "core/car_state.h"

struct GarageOffer {
    int32_t cost = 0;
    int32_t starsNeeded = 0;
    std::string info; // empty when the entry has none
};

// The wear gauge 1-3 of the car (bodywork, brakes, fuel).
float& wearGauge(CarState& car, int32_t gauge);
float wearGauge(const CarState& car, int32_t gauge);
// The entry's price, stars and info line for this car.
GarageOffer garageOffer(const GarageEntry& entry, const CarState& car);
