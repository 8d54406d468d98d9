// Vehicle: one traffic vehicle, stamped into the city as a 4 x 8 block of vehicle cells.
#pragma once
#include <array>
#include <cstdint>
#include "core/pose.h"

struct Vehicle {
    std::array<uint32_t, 32> savedCells{}; // index (q + 2) x 8 + (r + 3)
    int8_t stuck = 0;
    int8_t mayMove = 0;
    int32_t stuckFrames = 0;
    int32_t waitFrames = 0;
    Pose pose;
    int32_t axisY = 0;
    int32_t axisX = 0;
    uint8_t vehicleType = 0; // 1-8; 7 and 8 are tall
};
