// Turning true-colour art into game palette indices.
#pragma once
#include <cstdint>
#include <vector>
#include "common/png_io.h"

// Nearest of the game palette's colours 1-255 by squared distance (colour 0 is reserved for
// transparency); the lowest number wins a tie.
uint8_t nearestPaletteColour(int32_t red, int32_t green, int32_t blue);

// Palette indices of a picture: alpha below one half gives 0, every other pixel its nearest
// colour, optionally after a 4x4 ordered dither phased by the sheet position (originX, originY).
std::vector<uint8_t> quantisePicture(const RgbaPicture& picture, bool dither, int32_t originX, int32_t originY);
