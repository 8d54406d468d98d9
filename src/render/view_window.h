// A compact copy of the cells around the viewer, taken at the start of a frame.
// The grid is x-major, so a ray or a row of ground walking along x meets a new 4 KB page at every
// cell; in the copy's shorter columns the same walk stays on a few pages. Cells beyond the copy
// are read from the grid itself, so what is seen never depends on the copy's size.
#pragma once
#include <cstdint>
#include <vector>
#include "core/city_map.h"

struct ViewWindow {
    static constexpr int32_t half = 168;           // beyond the farthest a ray walks in the open
    static constexpr int32_t span = 2 * half + 1;
    int32_t x0 = 0;
    int32_t y0 = 0;
    CityMap* city = nullptr;
    std::vector<uint32_t> cells = std::vector<uint32_t>(static_cast<std::size_t>(span) * span);
};

// Copies the cells around (cx, cy); cells off the grid become the border wall.
void fillViewWindow(ViewWindow& window, CityMap& city, int32_t cx, int32_t cy);

// The word of cell (x, y) as the view sees it: the grid's, or the border wall off the grid.
inline uint32_t windowCell(const ViewWindow& window, int32_t x, int32_t y)
{
    const uint32_t wx = static_cast<uint32_t>(x - window.x0);
    const uint32_t wy = static_cast<uint32_t>(y - window.y0);
    if (wx < static_cast<uint32_t>(ViewWindow::span) && wy < static_cast<uint32_t>(ViewWindow::span)) {
        return window.cells[wx * ViewWindow::span + wy];
    }
    if (!insideCity(x, y)) return *outsideWallCell();
    return mapCell(*window.city, x, y);
}
