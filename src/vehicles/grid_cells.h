// Cell access for moving things: a cell off the grid is never read or written, so a cab or a
// vehicle near the edge cannot reach outside the 4 MB array (the blocked test of the city
// already counts such cells as the outside wall).
#pragma once
#include <cstdint>
#include "core/city_map.h"

// The cell word at (x, y), or nullptr when the cell lies outside the grid.
inline uint32_t* gridCell(CityMap& city, int32_t x, int32_t y) {
    return insideCity(x, y) ? &mapCell(city, x, y) : nullptr;
}

// The blocked test for the cell (x, y) itself.
inline bool cellBlocked(const CityMap& city, int32_t x, int32_t y) {
    return blockedAtPoint(city, static_cast<float>(x), static_cast<float>(y));
}
// The same, with the cell that blocks.
inline Blocking cellBlocking(CityMap& city, int32_t x, int32_t y) {
    return blockingAt(city, static_cast<float>(x), static_cast<float>(y));
}
