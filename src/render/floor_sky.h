// Floor and sky of the world view.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>
#include "core/city_map.h"
#include "core/session_state.h"
#include "platform/graphics.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/view_frame.h"
#include "render/view_window.h"
#include "render/world_view.h"

struct ViewScratch;

// 1 or 9: the colour of the flashing pickup squares this frame.
uint8_t pickupFlashColour(const SessionState& state);
// The panorama turning with the view pose (its negative by day), or the flat flash of lightning.
void drawSky(const ViewScene& scene, const Camera& cam, const GameContext& art, ViewScratch& scratch, Image& target);
// The ground still to draw in one column: from firstRow down, toward the ray's end (dx, dy) at 1 / q.
struct FloorSpan {
    int32_t firstRow = std::numeric_limits<int32_t>::max(); // none
    float dx = 0.0f;
    float dy = 0.0f;
    float q = 0.0f;
};

// The span of a ray's column from firstRow; a ray nearer than one cell counts as one cell away.
FloorSpan floorSpan(Ray& ray, const Pose& viewPose, int32_t firstRow);
// The ground of every column's span, row by row, where the scratch's cover mask leaves it free
// (the result equals floorColumn column by column).
void drawFloorRows(const ViewFrame& frame, const std::vector<FloorSpan>& spans, const Pose& viewPose,
                   const ViewWindow& window, const Camera& cam, const GameContext& art, ViewScratch& scratch,
                   Image& target);
// The ground of column x from firstRow down to viewBottom, between the viewer and the ray's end.
void floorColumn(const ViewFrame& frame, Ray& ray, const Pose& viewPose, const CityMap& city, const Camera& cam,
                 const GameContext& art, const ViewScratch& scratch, Image& target, int32_t x, int32_t firstRow);
