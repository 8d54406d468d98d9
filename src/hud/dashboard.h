// The dashboard and everything drawn over the view while driving.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "city/city_map.h"
#include "platform/graphics.h"
#include "shell/session_state.h"

// Instruments, read-outs, hands, windshield and trip overlays, then the minimap; keeps topSpeed;
// runs the comfort check.
void drawDashboard(SessionState& state);
// Drops, wiper blade and the crack of a damaged body (before the panel).
void drawWindshield(SessionState& state);
// Portrait, speech bubble, finished-trip banner, guidance arrow and comfort gauge.
void drawTripOverlays(SessionState& state);
// The minimap in the dashboard's corner, or the engine notice while the engine is off.
void drawMinimap(CityMap& city);

// Seven-segment text, 7 pixels per character (6 on a 320-wide screen).
void drawSegmentText(int32_t x, int32_t y, std::string_view text, uint8_t colour);
// One seven-segment character; unknown characters show the middle bar.
void drawSegmentChar(int32_t x, int32_t y, char character, uint8_t colour);
// The drive clock's read-out, minutes and whole seconds ("05:09").
std::string clockText(const SessionState& state);
// Prefixes "0" until the text has at least n characters.
std::string padWithZeros(std::string_view text, int32_t n);
// Every second pixel of every second row, skipping colour 0; clipped at the right and bottom.
void putHalfSize(const Image& image, int32_t x, int32_t y);
// "480m" within 500 cells, else three characters of kilometres and "km" (1234 gives "1.2km").
std::string distanceText(double cells);
// One back-buffer pixel written directly.
void writePixel(int32_t x, int32_t y, uint8_t colour);
