// A compact copy of the cells around the viewer, taken at the start of a frame: only those in the
// box around what the view faces, so that the copy costs a quarter of the whole square.
// The grid is x-major, so a ray or a row of ground walking along x meets a new 4 KB page at every
// cell; in the copy's shorter columns the same walk stays on a few pages. Cells beyond the copy
// are read from the grid itself, so what is seen never depends on the copy's size.
#pragma once
#include <cstdint>
#include <vector>
#include "core/city_map.h"
#include "core/pose.h"

struct ViewWindow {
    static constexpr int32_t half = 168; // beyond the farthest a ray walks in the open
    static constexpr int32_t span = 2 * half + 1;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t xCount = span; // the copied columns and rows from (x0, y0); columns lie span apart
    int32_t yCount = span;
    CityMap* city = nullptr;
    std::vector<uint32_t> cells = std::vector<uint32_t>(static_cast<std::size_t>(span) * span);
};

// Copies the cells around (cx, cy); cells off the grid become the border wall.
void fillViewWindow(ViewWindow& window, CityMap& city, int32_t cx, int32_t cy);
// Copies only the part of that square a view from the pose can see: the box around the sector of
// fovDegrees about its heading, out to the square's half width. Reads elsewhere go to the grid.
void fillViewWindowFacing(ViewWindow& window, CityMap& city, const Pose& view, float fovDegrees);

// True when cell (x, y) is one of the copied cells.
inline bool windowHolds(const ViewWindow& window, int32_t x, int32_t y) {
    return static_cast<uint32_t>(x - window.x0) < static_cast<uint32_t>(window.xCount) &&
           static_cast<uint32_t>(y - window.y0) < static_cast<uint32_t>(window.yCount);
}

// The copy's word of cell (x, y), which windowHolds.
inline uint32_t windowCellInside(const ViewWindow& window, int32_t x, int32_t y) {
    return window.cells[static_cast<uint32_t>(x - window.x0) * ViewWindow::span + static_cast<uint32_t>(y - window.y0)];
}

// The word of cell (x, y) as the view sees it: the grid's, or the border wall off the grid.
inline uint32_t windowCell(const ViewWindow& window, int32_t x, int32_t y) {
    if (windowHolds(window, x, y)) return windowCellInside(window, x, y);
    if (!insideCity(x, y)) return *outsideWallCell();
    return mapCell(*window.city, x, y);
}
