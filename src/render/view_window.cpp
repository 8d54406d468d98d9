#include "render/view_window.h"

#include <algorithm>
#include <cstring>

void fillViewWindow(ViewWindow& window, CityMap& city, int32_t cx, int32_t cy)
{
    window.city = &city;
    window.x0 = cx - ViewWindow::half;
    window.y0 = cy - ViewWindow::half;
    const uint32_t border = *outsideWallCell();
    const int32_t yFirst = std::max(window.y0, 0);
    const int32_t yLast = std::min(window.y0 + ViewWindow::span - 1, cityCells - 1);
    for (int32_t wx = 0; wx < ViewWindow::span; ++wx) {
        uint32_t* column = window.cells.data() + static_cast<std::ptrdiff_t>(wx) * ViewWindow::span;
        const int32_t x = window.x0 + wx;
        if (x < 0 || x >= cityCells || yFirst > yLast) {
            std::fill(column, column + ViewWindow::span, border);
            continue;
        }
        std::fill(column, column + (yFirst - window.y0), border);
        std::memcpy(column + (yFirst - window.y0), &mapCell(city, x, yFirst),
                    static_cast<std::size_t>(yLast - yFirst + 1) * sizeof(uint32_t));
        std::fill(column + (yLast - window.y0 + 1), column + ViewWindow::span, border);
    }
}
