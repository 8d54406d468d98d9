// The minimap in the dashboard's corner, or the notice telling how to start the engine.
#include <cmath>
#include "hud/dashboard.h"
#include "render/colour_tables.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "ui/text.h"

namespace {

uint32_t cellAt(const CityMap& city, int32_t x, int32_t y) {
    // A cell row of 1024 reads the next word of the grid, the top of the next column.
    size_t index = static_cast<size_t>(x) * cityCells + static_cast<size_t>(y);
    return index < city.cells.size() ? city.cells[index] : 0;
}

uint8_t minimapColour(uint32_t cell, uint32_t xNeighbour, uint32_t yNeighbour, uint8_t flashColour) {
    if (isPickup(cell)) return flashColour;
    if (cellTexture(cell) == 24 || cellTexture(xNeighbour) == 24 || cellTexture(yNeighbour) == 24) return 255;
    bool open = isOpen(cell);
    if (open != isOpen(xNeighbour) || open != isOpen(yNeighbour)) return 55; // the edge of a street
    if (open) return gameContext.shadeTable[static_cast<size_t>(shadeIndex(1, groundColour(cell), 4))];
    return 255;
}

int32_t origin(float position, int32_t s, int32_t half, int32_t span) {
    if (position < half * s) return s;
    if (position > cityCells - half * s) return cityCells - span * s;
    return roundHalfEven(position - static_cast<double>(half * s));
}

void engineNotice(const CarState& car) {
    Image& target = *backBuffer();
    int32_t w = screen.width, h = screen.height;
    bool overheated = car.engineTemp > 4.0f;
    std::string_view key = overheated ? "*" : "s";
    std::string_view label = overheated ? "overheat" : "starter";
    uint8_t colour = overheated ? 5 : 10;
    drawFilledBox(target, w - 95, h - 81, w - 5, h - 63, 255);
    drawFilledBox(target, w - 96, h - 82, w - 6, h - 64, colour);
    drawText(gameFont, w - 92, h - 78, key, 4);
    drawText(gameFont, w - 72, h - 78, label, 3);
}

} // namespace

void drawMinimap(CityMap& city) {
    if (backBuffer() == nullptr) return;
    const CarState& car = session.car;
    int32_t s = car.minimapZoom ? 4 : 2;
    int32_t ox = origin(cab.x, s, 50, 100);
    int32_t oy = origin(cab.y, s, 40, 80);
    if (!car.engineOn) {
        engineNotice(car);
        return;
    }
    if (screen.height <= 240 || settings.lowDetail) return;

    Image& target = *backBuffer();
    uint8_t flash = pickupFlashColour(session);
    int32_t cabPixelX = 0, cabPixelY = 0;
    // The window lies inside the screen (more than 240 rows, 100 columns from the right edge), so
    // its pixels are written straight into the buffer, a column at a time.
    int32_t top = screen.height - 86;
    for (int32_t i = 0; i <= 100; ++i) {
        int32_t x = screen.width - 100 + i;
        if (x >= screen.width) break;
        int32_t mx = ox + i * s;
        uint8_t* pixel = target.pixels + static_cast<size_t>(top) * target.pitch + static_cast<size_t>(x);
        for (int32_t j = 0; j <= 80; ++j, pixel += target.pitch) {
            int32_t my = oy + j * s;
            if (std::abs(cab.x - mx) < s && std::abs(cab.y - my) < s) {
                cabPixelX = x;
                cabPixelY = top + j;
            }
            *pixel = minimapColour(cellAt(city, mx, my), cellAt(city, mx - s, my), cellAt(city, mx, my - s), flash);
        }
    }

    double h = headingRadians(cab);
    int32_t length = roundHalfEven(12.0 / s);
    double tipX = cabPixelX + length * std::cos(h), tipY = cabPixelY + length * std::sin(h);
    double h1 = h - 1.5707950592041016;
    double q1x = cabPixelX + 0.5 * length * std::cos(h1), q1y = cabPixelY + 0.5 * length * std::sin(h1);
    double h2 = h1 + 3.14159;
    double q2x = cabPixelX + 0.5 * length * std::cos(h2), q2y = cabPixelY + 0.5 * length * std::sin(h2);
    drawLine(target, tipX, tipY, q1x, q1y, 9);
    drawLine(target, q1x, q1y, q2x, q2y, 9);
    drawLine(target, q2x, q2y, tipX, tipY, 9);
}
