// Screen: the back buffer every frame is drawn into, the game palette and the mode.
#pragma once
#include <array>
#include <cstdint>
#include "core/screen_record.h"
#include "platform/graphics.h"

// Opens the mode at the record's size, fills its palette, creates its back buffer; a mode other
// than 3 or 4 (or one the display refuses) ends the program.
void setupScreen(Screen& screen, int32_t mode);
// One entry of the record's palette, components 0-255.
void setPaletteEntry(Screen& screen, int32_t index, int32_t red, int32_t green, int32_t blue);
void getPaletteEntry(const Screen& screen, int32_t index, int32_t& red, int32_t& green, int32_t& blue);
// The palette index for colour n.
uint8_t colourNumber(int32_t n);
// Programs the hardware palette from the record through the gamma curve; entry 0 is black.
void applyGamma(const Screen& screen, float gamma);
