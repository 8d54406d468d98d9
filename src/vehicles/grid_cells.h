// Cell reads and writes for moving things: anything off the grid is a blocked cell that is
// never written, so a cab or a vehicle near the edge cannot reach outside the 4 MB array.
#pragma once
#include <cstdint>
#include "city/city_map.h"

// The cell word at (x, y), or nullptr when the cell lies outside the grid.
inline uint32_t* gridCell(CityMap& city, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= cityCells || y >= cityCells) return nullptr;
    return &city.cells[static_cast<size_t>(x) * cityCells + static_cast<size_t>(y)];
}

// Blocked test by cell: a cell without the open flag blocks and is remembered as the last
// blocked cell; a cell off the grid blocks too and leaves the remembered cell alone.
inline bool gridBlocked(CityMap& city, int32_t x, int32_t y) {
    uint32_t* cell = gridCell(city, x, y);
    if (cell == nullptr) return true;
    if ((*cell & cellOpen) != 0) return false;
    city.lastBlockedCell = cell;
    return true;
}

inline void gridSetKind(uint32_t& cell, int32_t kind) {
    cell = (cell & ~uint32_t{7}) | (static_cast<uint32_t>(kind) & 7u);
}

inline int32_t gridTexture(uint32_t cell) { return static_cast<int32_t>((cell >> 3) & 31u); }
