// Turning and advancing a pose over the angle tables.
#include "core/pose.h"
#include <cmath>
#include "core/angle_tables.h"
#include "core/numeric.h"

void turn(Pose& pose, float degrees, const AngleTables& angles) {
    pose.angle += 10.0f * degrees;
    // One correction each way: callers only ever turn by a fraction of a circle.
    if (pose.angle < 0.0f) pose.angle += 3600.0f;
    if (pose.angle >= 3600.0f) pose.angle -= 3600.0f;
    // Inside [0, 3600) the floor is a truncation, which needs no library call; a turn of a full
    // circle or more would leave the angle outside, and its row is still taken modulo 3600 on the
    // positive side so the table read stays inside the tables.
    int32_t row = 0;
    if (pose.angle >= 0.0f && pose.angle < 3600.0f) {
        row = static_cast<int32_t>(pose.angle);
    } else {
        row = floorToInt(pose.angle) % 3600;
        if (row < 0) row += 3600;
    }
    pose.index = row;
    pose.dirX = angles.cosine[row];
    pose.dirY = angles.sine[row];
    pose.edgeX = angles.cosine[row] > 0.0f ? 1.0f : -0.001f;
    pose.edgeY = angles.sine[row] > 0.0f ? 1.0f : -0.001f;
}

void advance(Pose& pose, float distance, const AngleTables& angles) {
    pose.x += distance * angles.cosine[pose.index];
    pose.y += distance * angles.sine[pose.index];
    pose.z += distance * pose.zRate;
}

float headingRadians(const Pose& pose) { return pose.angle / 1800.0f * 3.14159f; }

float speed(const Pose& pose) { return std::sqrt(pose.vx * pose.vx + pose.vy * pose.vy); }
