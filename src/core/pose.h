// Pose: position, heading and motion of the cab, a vehicle, a drop or a ray.
#pragma once
#include <cstdint>
#include "core/angle_tables.h"

struct Pose {
    float x = 0, y = 0;
    float dirX = 0, dirY = 0;
    float z = 0, zRate = 0;
    float angle = 0; // tenths of a degree, [0, 3600)
    float edgeX = 0, edgeY = 0;
    int32_t index = 0; // floor(angle) mod 3600
    float vx = 0, vy = 0;
    float turnRate = 0;
};

// Turns by degrees (|degrees| < 360) and refreshes index, direction and edges.
void turn(Pose& pose, float degrees, const AngleTables& angles);
// Moves along the heading and grows z by distance x zRate.
void advance(Pose& pose, float distance, const AngleTables& angles);
// angle / 1800 x 3.14159, single precision.
float headingRadians(const Pose& pose);
// Length of (vx, vy), single precision.
float speed(const Pose& pose);
