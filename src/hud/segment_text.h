// Seven-segment text of the dashboard read-outs and the map view's clock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/session_state.h"
#include "platform/graphics.h"

// Seven-segment text, 7 pixels per character (6 on a 320-wide target).
void drawSegmentText(Image& target, int32_t x, int32_t y, std::string_view text, uint8_t colour);
// One seven-segment character; unknown characters show the middle bar.
void drawSegmentChar(Image& target, int32_t x, int32_t y, char character, uint8_t colour);
// Prefixes "0" until the text has at least n characters.
std::string padWithZeros(std::string_view text, int32_t n);
// The drive clock as "MM:SS", minutes and whole seconds padded to two digits.
std::string clockText(const SessionState& state);
