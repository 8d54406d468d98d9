// The dashboard and everything drawn over the view while driving.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/city_map.h"
#include "core/pose.h"
#include "core/session_state.h"
#include "hud/hud_scene.h"
#include "hud/segment_text.h"
#include "platform/graphics.h"

// Instruments, read-outs, hands, windshield and trip overlays, then the minimap; keeps topSpeed;
// runs the comfort check.
void drawDashboard(SessionState& state, const HudScene& scene);
// Drops, wiper blade and the crack of a damaged body (before the panel).
void drawWindshield(const SessionState& state, const HudScene& scene);
// Portrait, speech bubble, finished-trip banner, guidance arrow and comfort gauge.
void drawTripOverlays(SessionState& state, const HudScene& scene);
// The minimap in the dashboard's corner, or the engine notice while the engine is off.
void drawMinimap(const SessionState& state, const HudScene& scene);
// The cab's triangle on the minimap, about its pixel, at s cells a pixel, along the cab's heading.
void drawMinimapCab(Image& target, int32_t cabPixelX, int32_t cabPixelY, int32_t s, const Pose& cab);

// Every second pixel of every second row, skipping colour 0; clipped at the right and bottom.
void putHalfSize(Image& target, const Image& image, int32_t x, int32_t y);
// "480m" within 500 cells, else three characters of kilometres and "km" (1234 gives "1.2km").
std::string distanceText(double cells);
// One pixel written directly (nothing outside the target).
void writePixel(Image& target, int32_t x, int32_t y, uint8_t colour);
