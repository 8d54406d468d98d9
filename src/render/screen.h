// Screen: the back buffer every frame is drawn into, the game palette and the mode.
#pragma once
#include <array>
#include <cstdint>
#include "core/screen_record.h"
#include "platform/graphics.h"


// Opens the mode, fills the palette record, creates the back buffer; mode not 3 or 4 ends the program.
void setupScreen(int32_t mode);
void setPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue);
void getPaletteEntry(int32_t index, int32_t& red, int32_t& green, int32_t& blue);
uint8_t colourNumber(int32_t n);
Image* backBuffer();
// Programs the hardware palette from the record through the gamma curve; entry 0 is black.
void applyGamma(float gamma);
