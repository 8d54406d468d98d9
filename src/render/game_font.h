// GameFont: the 51 glyphs in five styles that the pack loader cuts from the sheet.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

struct GameFont {
    std::array<std::array<Image*, 5>, 51> glyph{}; // glyph[number][style]
    int32_t lineY = 0;
};
