// The ray-cast world view drawn from the cab's pose.
#pragma once
#include <cstdint>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/pose.h"
#include "platform/graphics.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/view_frame.h"

struct ViewScratch;

// A ray: a pose whose z is the fisheye-corrected distance, plus the kind of grid line last crossed.
struct Ray : Pose {
    int32_t hitSide = 0; // 1 = a line of constant x, 2 = a line of constant y
};

// Cells farther than this (corrected) are not drawn.
constexpr float drawDistance = 128.0f;

// Draws sky, walls and ground of the scene into the target (the back buffer), rows viewTop to
// viewBottom, from its arguments alone; the scratch is the view's own from frame to frame.
void drawView(const ViewScene& scene, const CityMap& city, const Camera& cam, const GameContext& art,
              const AngleTables& angles, ViewScratch& scratch, Image& target);
// The view pose of this frame: the cab's pose leaning against the turn.
Pose viewPoseOf(const Pose& cabPose, const AngleTables& angles);
// Walks the ray to the next wall boundary or the distance limit; sets z and hitSide and gives the
// cell it stopped at (the border wall beyond the grid).
const uint32_t* advanceRay(Ray& ray, const CityMap& city);
// Draws the strip of the hit cell's word in column x between the given rows, as the scene has
// it, over the scratch's cover mask.
void drawWallColumn(const Ray& ray, uint32_t hit, const ViewScene& scene, const Camera& cam, const GameContext& art,
                    ViewScratch& scratch, Image& target, int32_t x, int32_t top, int32_t bottom);
// Sizes the cover mask for the target and marks every pixel of the view free.
void clearCoverMask(ViewScratch& scratch, const Image& target);
// One past the last row of column x that the cover mask may have covered since it was last cleared.
int32_t coverMarkedEnd(const ViewScratch& scratch, int32_t x);
