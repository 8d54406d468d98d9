// Shade and recolour tables: every palette colour's faded, dimmed and negative versions,
// looked up instead of computed because the screen holds palette indices.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include "render/game_context.h"
#include "render/screen.h"

inline constexpr int32_t shadeLevelCount = 17; // level 0 is the fade target, 16 the colour itself

// Position of shadeTable[plane][colour][level] (plane 1 toward black, 2 toward white).
constexpr int32_t shadeIndex(int32_t plane, int32_t colour, int32_t level) {
    return ((plane - 1) * 256 + colour) * shadeLevelCount + level;
}
// Position of recolourTable[colour][plane] (plane 1 dimmed gray, 2 negative).
constexpr int32_t recolourIndex(int32_t colour, int32_t plane) { return colour * 2 + (plane - 1); }

// The three components of the 256 palette colours, before gamma.
struct PaletteComponents {
    std::array<uint8_t, 256> red{};
    std::array<uint8_t, 256> green{};
    std::array<uint8_t, 256> blue{};
};

// The components of the screen's palette record.
PaletteComponents paletteOf(const Screen& screen);
// Fills shade (2 x 256 x 17 bytes) and recolour (256 x 2 bytes) from the palette.
void buildColourTables(const PaletteComponents& palette, std::span<uint8_t> shade, std::span<uint8_t> recolour);
// Builds the context's two tables from the screen's palette record.
void buildColourTables(GameContext& context, const Screen& screen);
