// Turning the 8-bit page and the text console into 32-bit pixels for a host display.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

// Text console picture size: 80x25 cells of 8x16.
constexpr int32_t kConsolePixelWidth = 640;
constexpr int32_t kConsolePixelHeight = 400;

// Fills lookup with 0xFFRRGGBB for each palette index of a red, green, blue triple palette.
void paletteToArgb(const std::array<uint8_t, 768>& palette, std::array<uint32_t, 256>& lookup);
// Converts every pixel of page through lookup; pitch counts 32-bit pixels.
void pageToArgb(const Image& page, const std::array<uint32_t, 256>& lookup, uint32_t* out, int32_t pitch);
// Draws the text console (640x400) in 0xFFRRGGBB; pitch counts 32-bit pixels.
void consoleToArgb(uint32_t* out, int32_t pitch);
