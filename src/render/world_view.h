// The ray-cast world view drawn from the cab's pose.
#pragma once
#include <cstdint>
#include "core/city_map.h"
#include "render/camera.h"
#include "core/pose.h"

// A ray: a pose whose z is the fisheye-corrected distance, plus the kind of grid line last crossed.
struct Ray : Pose {
    int32_t hitSide = 0; // 1 = a line of constant x, 2 = a line of constant y
};

// Cells farther than this (corrected) are not drawn.
constexpr float drawDistance = 128.0f;

// Draws sky, walls and ground of one frame into the back buffer, rows viewTop to viewBottom.
void drawView(CityMap& city, Camera& cam);
// The view pose of this frame: the cab's pose leaning against the turn.
Pose viewPoseOf(const Pose& cabPose);
// Walks the ray to the next wall boundary or the distance limit; sets z and hitSide and gives the
// cell it stopped at (the border wall beyond the grid).
const uint32_t* advanceRay(Ray& ray, const CityMap& city);
// Draws the strip of the hit cell's word in column x between the given rows.
void drawWallColumn(const Ray& ray, uint32_t hit, const Camera& cam, int32_t x, int32_t top, int32_t bottom);
// Marks every pixel of the view free.
void clearCoverMask();
// One past the last row of column x that the cover mask may have covered since it was last cleared.
int32_t coverMarkedEnd(int32_t x);
