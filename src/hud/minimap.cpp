// The minimap in the dashboard's corner, or the notice telling how to start the engine.
#include <array>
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

// What the minimap needs of a cell, in one byte: the pickup mark, texture 24, open, and the kind.
constexpr uint8_t lookPickup = 0x80;
constexpr uint8_t lookTexture24 = 0x40;
constexpr uint8_t lookOpen = 0x20;

uint8_t lookOf(uint32_t cell) {
    uint8_t look = static_cast<uint8_t>(cell & 7u);
    if (isPickup(cell)) look |= lookPickup;
    if (cellTexture(cell) == 24) look |= lookTexture24;
    if (isOpen(cell)) look |= lookOpen;
    return look;
}

// The look of the cell at a grid index. An index past the grid reads as 0, and the index wraps as
// x x 1024 + y does, so a cell row of 1024 reads the next word of the grid, the top of the next
// column.
uint8_t lookAt(const CityMap& city, size_t index) { return index < city.cells.size() ? lookOf(city.cells[index]) : 0; }

size_t gridIndex(int32_t x, int32_t y) { return static_cast<size_t>(x) * cityCells + static_cast<size_t>(y); }

struct MinimapShades {
    uint8_t flash = 0;
    std::array<uint8_t, 8> ground{}; // open ground of each kind, shaded to level 4
};

uint8_t minimapColour(uint8_t cell, uint8_t xNeighbour, uint8_t yNeighbour, const MinimapShades& shades) {
    if ((cell & lookPickup) != 0) return shades.flash;
    if (((cell | xNeighbour | yNeighbour) & lookTexture24) != 0) return 255;
    if ((((cell ^ xNeighbour) | (cell ^ yNeighbour)) & lookOpen) != 0) return 55; // the edge of a street
    if ((cell & lookOpen) != 0) return shades.ground[cell & 7u];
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
    MinimapShades shades;
    shades.flash = pickupFlashColour(session);
    for (size_t kind = 0; kind < shades.ground.size(); ++kind)
        shades.ground[kind] = gameContext.shadeTable[static_cast<size_t>(shadeIndex(1, kindColours[kind], 4))];

    // Each pixel's neighbour s lower in x is the same row of the column before, and its neighbour
    // s lower in y the row above, so every cell is looked up once: the column before is kept.
    constexpr int32_t rows = 81;
    std::array<uint8_t, rows> before{};
    for (int32_t j = 0; j < rows; ++j) before[static_cast<size_t>(j)] = lookAt(city, gridIndex(ox - s, oy + j * s));

    int32_t cabPixelX = 0, cabPixelY = 0;
    // The window lies inside the screen (more than 240 rows, 100 columns from the right edge), so
    // its pixels are written straight into the buffer, a column at a time.
    int32_t top = screen.height - 86;
    for (int32_t i = 0; i < 100; ++i) {
        int32_t x = screen.width - 100 + i;
        int32_t mx = ox + i * s;
        bool cabColumn = std::abs(cab.x - mx) < s;
        uint8_t* pixel = target.pixels + static_cast<size_t>(top) * target.pitch + static_cast<size_t>(x);
        size_t index = gridIndex(mx, oy);
        uint8_t above = lookAt(city, index - static_cast<size_t>(s));
        for (int32_t j = 0; j < rows; ++j, pixel += target.pitch, index += static_cast<size_t>(s)) {
            if (cabColumn && std::abs(cab.y - (oy + j * s)) < s) {
                cabPixelX = x;
                cabPixelY = top + j;
            }
            uint8_t look = lookAt(city, index);
            *pixel = minimapColour(look, before[static_cast<size_t>(j)], above, shades);
            before[static_cast<size_t>(j)] = look;
            above = look;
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
