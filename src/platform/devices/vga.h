// The display adapter: the visible 8-bit page, the hardware palette and the current mode.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

enum class ScreenMode { Text, Vga320x200, Graphics };

// The mode the adapter is in now.
ScreenMode currentScreenMode();
// The hardware palette as red, green, blue triples, components 0-255.
const std::array<uint8_t, 768>& hardwarePalette();
// Start of the VGA graphics window and its 320x200 byte count.
constexpr uint32_t kVgaWindowBase = 0xA0000;
constexpr uint32_t kVgaWindowBytes = 320 * 200;
// Back to power-on: text mode, an empty page, a black palette.
void resetDisplay();
