#include "render/view_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copies columns [x0, x0 + xCount) and rows [y0, y0 + yCount) of the grid into the window.
void fillBox(ViewWindow& window, CityMap& city, int32_t x0, int32_t y0, int32_t xCount, int32_t yCount) {
    window.city = &city;
    window.x0 = x0;
    window.y0 = y0;
    window.xCount = xCount;
    window.yCount = yCount;
    const uint32_t border = *outsideWallCell();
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

void fillViewWindow(ViewWindow& window, CityMap& city, int32_t cx, int32_t cy) {
    fillBox(window, city, cx - ViewWindow::half, cy - ViewWindow::half, ViewWindow::span, ViewWindow::span);
}

void fillViewWindowFacing(ViewWindow& window, CityMap& city, const Pose& view, float fovDegrees) {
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
        turn(edge, side * fovDegrees);
        include(edge.dirX, edge.dirY);
    }
    const float half = std::cos(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    for (auto [ax, ay] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
        if (ax * view.dirX + ay * view.dirY >= half) include(ax, ay);
    }
    // Two cells of margin for the cell a ray or a ground row rounds into; never past the square.
    const int32_t x0 = std::max(static_cast<int32_t>(std::floor(lowX)) - 2, cx - ViewWindow::half);
    const int32_t y0 = std::max(static_cast<int32_t>(std::floor(lowY)) - 2, cy - ViewWindow::half);
    const int32_t x1 = std::min(static_cast<int32_t>(std::floor(highX)) + 2, cx + ViewWindow::half);
    const int32_t y1 = std::min(static_cast<int32_t>(std::floor(highY)) + 2, cy + ViewWindow::half);
    fillBox(window, city, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
