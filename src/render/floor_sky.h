// Floor and sky of the world view.
#pragma once
#include <cstdint>
#include "city/city_map.h"
#include "render/camera.h"
#include "render/world_view.h"
#include "shell/session_state.h"

// 1 or 9: the colour of the flashing pickup squares this frame.
uint8_t pickupFlashColour(const SessionState& state);
// The panorama turning with the view pose, or the flat flash of lightning.
void drawSky(const Camera& cam, const Pose& viewPose);
// Ground of column x from firstRow down to viewBottom, between the viewer and the ray's end.
void drawFloorColumn(Ray& ray, const Pose& viewPose, CityMap& city, const Camera& cam, int32_t x, int32_t firstRow);
