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
};

extern Camera camera;
extern std::vector<float> rowHaze;
extern std::vector<uint8_t> rowLevel;
extern std::vector<float> rowFloorDistance;
extern std::vector<float> columnLight;
extern std::vector<uint8_t> coverMask; // column-major: x x height + y

// Fills the camera and sizes the five tables for the current screen.
void setupCamera(Camera& cam);
// Copies a pose, then z = 0 and zRate = 1.
void copyPose(Pose& destination, const Pose& source);
// 75, 65 or 60 degrees by the screen's aspect ratio.
float fieldOfView();
