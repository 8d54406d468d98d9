// Camera and the projection tables of the ray-cast view.
#pragma once
#include <cstdint>
#include <vector>
#include "core/pose.h"

struct Camera {
    int32_t horizonRow = 0;
    float projectionUnit = 0;
    float wallAboveHorizon = 0;
    int32_t viewTop = 0;
    int32_t viewBottom = 0;
    // The tables of the screen the camera was set up for.
    std::vector<float> rowHaze;          // by row: the haze of a wall's bottom or the ground there
    std::vector<uint8_t> rowLevel;       // by row: the shade level of that haze
    std::vector<float> rowFloorDistance; // by row: how far away the ground seen there lies
    std::vector<float> columnLight;      // by column: the headlights' brightening
};

// Fills the camera and sizes its tables for a screen of this size and a dashboard this high.
void setupCamera(Camera& cam, int32_t screenWidth, int32_t screenHeight, int32_t dashboardHeight);
// Copies a pose, then z = 0 and zRate = 1.
void copyPose(Pose& destination, const Pose& source);
// 75, 65 or 60 degrees by the screen's aspect ratio.
float fieldOfView(int32_t screenWidth, int32_t screenHeight);
