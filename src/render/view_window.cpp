#include "render/view_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copies columns [x0, x0 + xCount) and rows [y0, y0 + yCount) of the grid into the window.
void fillBox(ViewWindow& window, const CityMap& city, int32_t x0, int32_t y0, int32_t xCount, int32_t yCount) {
    window.city = &city;
    window.x0 = x0;
    window.y0 = y0;
    window.xCount = xCount;
    window.yCount = yCount;
    const uint32_t border = outsideWall;
    const int32_t yFirst = std::max(y0, 0);
    const int32_t yLast = std::min(y0 + yCount - 1, cityCells - 1);
    for (int32_t wx = 0; wx < xCount; ++wx) {
        uint32_t* column = window.cells.data() + static_cast<std::ptrdiff_t>(wx) * ViewWindow::span;
        const int32_t x = x0 + wx;
        if (x < 0 || x >= cityCells || yFirst > yLast) {
            std::fill(column, column + yCount, border);
            continue;
        }
        std::fill(column, column + (yFirst - y0), border);
        std::memcpy(column + (yFirst - y0),
                    &mapCell(city, x, yFirst),
                    static_cast<std::size_t>(yLast - yFirst + 1) * sizeof(uint32_t));
        std::fill(column + (yLast - y0 + 1), column + yCount, border);
    }
}

} // namespace

void fillViewWindow(ViewWindow& window, const CityMap& city, int32_t cx, int32_t cy) {
    fillBox(window, city, cx - ViewWindow::half, cy - ViewWindow::half, ViewWindow::span, ViewWindow::span);
}

namespace {

// The box of cells from (x0, y0) to (x1, y1), each corner included.
struct CellBox {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

CellBox facingBox(const Pose& view, float fovDegrees, const AngleTables& angles) {
    const int32_t cx = static_cast<int32_t>(std::floor(view.x));
    const int32_t cy = static_cast<int32_t>(std::floor(view.y));
    const float reach = static_cast<float>(ViewWindow::half);
    // The sector's corners: the viewer, both edges at full reach, and the reach along any axis
    // that lies inside the sector (there the far arc bulges past the edges).
    float lowX = view.x, highX = view.x, lowY = view.y, highY = view.y;
    const auto include = [&](float dx, float dy) {
        lowX = std::min(lowX, view.x + reach * dx);
        highX = std::max(highX, view.x + reach * dx);
        lowY = std::min(lowY, view.y + reach * dy);
        highY = std::max(highY, view.y + reach * dy);
    };
    for (float side : {-0.5f, 0.5f}) {
        Pose edge = view;
        turn(edge, side * fovDegrees, angles);
        include(edge.dirX, edge.dirY);
    }
    const float half = std::cos(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    for (auto [ax, ay] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
        if (ax * view.dirX + ay * view.dirY >= half) include(ax, ay);
    }
    // Two cells of margin for the cell a ray or a ground row rounds into; never past the square.
    return CellBox{std::max(static_cast<int32_t>(std::floor(lowX)) - 2, cx - ViewWindow::half),
                   std::max(static_cast<int32_t>(std::floor(lowY)) - 2, cy - ViewWindow::half),
                   std::min(static_cast<int32_t>(std::floor(highX)) + 2, cx + ViewWindow::half),
                   std::min(static_cast<int32_t>(std::floor(highY)) + 2, cy + ViewWindow::half)};
}

void fillCellBox(ViewWindow& window, const CityMap& city, const CellBox& box) {
    fillBox(window, city, box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1);
}

// Past these the last frame says little about this one.
constexpr float jumpCells = 8.0f;
constexpr float jumpTurn = 150.0f; // tenths of a degree

// How far the cells reached last frame may have moved for this frame's rays: each cell turns
// about the viewer by at most its distance times the turn, and moves with the viewer. Below 0
// when the view has jumped.
int32_t reachGrowth(const ViewReach& last, const Pose& view) {
    const float moved = std::max(std::fabs(view.x - last.x), std::fabs(view.y - last.y));
    float turned = std::fabs(view.angle - last.angle);
    turned = std::min(turned, 3600.0f - turned);
    if (!(moved < jumpCells) || !(turned < jumpTurn)) return -1;
    const float farX = std::max(std::fabs(last.x - static_cast<float>(last.lowX)),
                                std::fabs(static_cast<float>(last.highX + 1) - last.x));
    const float farY = std::max(std::fabs(last.y - static_cast<float>(last.lowY)),
                                std::fabs(static_cast<float>(last.highY + 1) - last.y));
    const float swing = std::hypot(farX, farY) * turned * (3.14159265f / 1800.0f);
    return static_cast<int32_t>(std::ceil(moved + swing)) + 2;
}

} // namespace

void fillViewWindowFacing(ViewWindow& window, const CityMap& city, const Pose& view, float fovDegrees,
                          const AngleTables& angles) {
    fillCellBox(window, city, facingBox(view, fovDegrees, angles));
}

void fillViewWindowReached(ViewWindow& window, const CityMap& city, const Pose& view, const ViewLook& look,
                           const ViewReach& last, const AngleTables& angles) {
    CellBox box = facingBox(view, look.fov, angles);
    const int32_t growth = last.known && last.city == &city && last.look == look ? reachGrowth(last, view) : -1;
    if (growth >= 0) {
        box.x0 = std::max(box.x0, last.lowX - growth);
        box.y0 = std::max(box.y0, last.lowY - growth);
        box.x1 = std::min(box.x1, last.highX + growth);
        box.y1 = std::min(box.y1, last.highY + growth);
        // Both boxes hold the viewer, so they meet; an empty box is still no harm.
        box.x1 = std::max(box.x1, box.x0);
        box.y1 = std::max(box.y1, box.y0);
    }
    fillCellBox(window, city, box);
}
