// What the view reads: grid cells guarded at the edge, and the shade and recolour tables.
#pragma once
#include <cstdint>
#include "core/city_map.h"
#include "render/colour_tables.h"
#include "render/game_context.h"

// The cell word at (x, y), or the border wall when (x, y) is off the grid: the view never reads outside it.
inline const uint32_t* viewCell(const CityMap& city, int32_t x, int32_t y) {
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(cityCells) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(cityCells)) {
        return outsideWallCell();
    }
    return &mapCell(city, x, y);
}

// The 17 levels of one colour in shade plane 1 (toward black) or 2 (toward white).
inline const uint8_t* shadeLevels(const GameContext& context, int32_t plane, int32_t colour) {
    return context.shadeTable.data() + shadeIndex(plane, colour, 0);
}

// Recolour plane 1 (dimmed gray) or 2 (negative) of a colour.
inline uint8_t recolour(const GameContext& context, int32_t colour, int32_t plane) {
    return context.recolourTable[static_cast<std::size_t>(recolourIndex(colour, plane))];
}
