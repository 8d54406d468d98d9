// The dashboard and everything drawn over the view while driving.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/city_map.h"
#include "platform/graphics.h"
#include "core/session_state.h"
#include "hud/segment_text.h"

// Instruments, read-outs, hands, windshield and trip overlays, then the minimap; keeps topSpeed;
// runs the comfort check.
void drawDashboard(SessionState& state);
// Drops, wiper blade and the crack of a damaged body (before the panel).
void drawWindshield(SessionState& state);
// Portrait, speech bubble, finished-trip banner, guidance arrow and comfort gauge.
void drawTripOverlays(SessionState& state);
// The minimap in the dashboard's corner, or the engine notice while the engine is off.
void drawMinimap(CityMap& city);
// The cab's triangle on the minimap, about its pixel, at s cells a pixel.
void drawMinimapCab(Image& target, int32_t cabPixelX, int32_t cabPixelY, int32_t s);

// Every second pixel of every second row, skipping colour 0; clipped at the right and bottom.
void putHalfSize(const Image& image, int32_t x, int32_t y);
// "480m" within 500 cells, else three characters of kilometres and "km" (1234 gives "1.2km").
std::string distanceText(double cells);
// One back-buffer pixel written directly.
void writePixel(int32_t x, int32_t y, uint8_t colour);
