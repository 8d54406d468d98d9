// A compact copy of the cells around the viewer, taken at the start of a frame: only those in the
// box around what the view faces, so that the copy costs a quarter of the whole square, and in a
// drive only as far out as the last frame's rays reached.
// The grid is x-major, so a ray or a row of ground walking along x meets a new 4 KB page at every
// cell; in the copy's shorter columns the same walk stays on a few pages. Cells beyond the copy
// are read from the grid itself, so what is seen never depends on the copy's size.
#pragma once
#include <cstdint>
#include <vector>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/pose.h"

struct ViewWindow {
    static constexpr int32_t half = 168; // beyond the farthest a ray walks in the open
    static constexpr int32_t span = 2 * half + 1;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t xCount = span; // the copied columns and rows from (x0, y0); columns lie span apart
    int32_t yCount = span;
    const CityMap* city = nullptr;
    std::vector<uint32_t> cells = std::vector<uint32_t>(static_cast<std::size_t>(span) * span);
};

// Copies the cells around (cx, cy); cells off the grid become the border wall.
void fillViewWindow(ViewWindow& window, const CityMap& city, int32_t cx, int32_t cy);
// Copies only the part of that square a view from the pose can see: the box around the sector of
// fovDegrees about its heading, out to the square's half width. Reads elsewhere go to the grid.
void fillViewWindowFacing(ViewWindow& window, const CityMap& city, const Pose& view, float fovDegrees,
                          const AngleTables& angles);

// What a frame's view was drawn with: a change of any of these may open up the whole view.
struct ViewLook {
    float fov = 0.0f;
    int32_t width = 0;
    bool lowDetail = false;
    bool operator==(const ViewLook&) const = default;
};

// The box of cells a frame's view reached: its viewer's cell and the cells its rays stopped at,
// a cell wider all round. Each ray, and the ground before its stop, lies between the two.
struct ViewReach {
    bool known = false;
    int32_t lowX = 0;
    int32_t lowY = 0;
    int32_t highX = 0;
    int32_t highY = 0;
    float x = 0.0f; // the view pose
    float y = 0.0f;
    float angle = 0.0f;
    const CityMap* city = nullptr;
    ViewLook look;
};

// fillViewWindowFacing cut down to what the last frame's view reached, grown by what the view has
// moved and turned since: in a street most rays stop a few dozen cells out, not at the square's
// edge. A view that jumped, turned far or changed its look, or has no last frame, gets the whole box.
void fillViewWindowReached(ViewWindow& window, const CityMap& city, const Pose& view, const ViewLook& look,
                           const ViewReach& last, const AngleTables& angles);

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
    if (!insideCity(x, y)) return outsideWall;
    return mapCell(*window.city, x, y);
}
