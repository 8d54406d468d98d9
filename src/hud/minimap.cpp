// The minimap in the dashboard's corner, or the notice telling how to start the engine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include "hud/dashboard.h"
#include "render/colour_tables.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "core/numeric.h"
#include "platform/byte_lanes.h"
#include "ui/text.h"

namespace {

constexpr int32_t mapColumns = 100;
constexpr int32_t mapRows = 81;

// The cell word at a grid index. An index past the grid reads as 0, and the index wraps as
// x x 1024 + y does, so a cell row of 1024 reads the next word of the grid, the top of the next
// column.
uint32_t wordAt(const CityMap& city, size_t index) { return index < city.cells.size() ? city.cells[index] : 0; }

size_t gridIndex(int32_t x, int32_t y) { return static_cast<size_t>(x) * cityCells + static_cast<size_t>(y); }

// The two bytes of each cell the minimap looks at, kind and texture (byte 0) and the flags
// (byte 1), for the window's cells with the column before and the row above, row by row: a
// pixel's neighbours s lower in x and in y lie beside it and above it, pixel (i, j) having its
// cell at [j + 1][i + 1].
using CellPlane = std::array<std::array<uint8_t, mapColumns + 1>, mapRows + 1>;

struct MinimapCells {
    // Left unset: every byte is read from the city before a row is drawn.
    CellPlane low;
    CellPlane flags;
};

void storeCell(MinimapCells& cells, int32_t row, int32_t column, uint32_t cell) {
    cells.low[static_cast<size_t>(row)][static_cast<size_t>(column)] = static_cast<uint8_t>(cell);
    cells.flags[static_cast<size_t>(row)][static_cast<size_t>(column)] = cellFlags(cell);
}

// The city is read down each column, where its cells lie one after the other; only a column that
// reaches past the grid tests each index.
void readCells(const CityMap& city, int32_t ox, int32_t oy, int32_t s, MinimapCells& cells) {
    const size_t step = static_cast<size_t>(s);
    for (int32_t column = 0; column <= mapColumns; ++column) {
        const size_t first = gridIndex(ox + (column - 1) * s, oy - s);
        if (first < city.cells.size() && first + mapRows * step < city.cells.size()) {
            const uint32_t* words = city.cells.data() + first;
            for (int32_t row = 0; row <= mapRows; ++row) storeCell(cells, row, column, words[row * s]);
        } else {
            for (int32_t row = 0; row <= mapRows; ++row)
                storeCell(cells, row, column, wordAt(city, first + row * step));
        }
    }
}

// The colours of the open ground of each kind, shaded to level 4, with the kinds' numbers to
// find them by, and the pickup mark's flash.
struct MinimapShades {
    std::array<ByteLanes, 8> kinds; // each kind's number in every lane
    std::array<ByteLanes, 8> ground;
    ByteLanes flash;
};

MinimapShades minimapShades(const GameContext& art, uint8_t flash) {
    MinimapShades shades;
    for (size_t kind = 0; kind < shades.ground.size(); ++kind) {
        shades.kinds[kind] = splatLanes(static_cast<uint8_t>(kind));
        shades.ground[kind] = splatLanes(art.shadeTable[static_cast<size_t>(shadeIndex(1, kindColours[kind], 4))]);
    }
    shades.flash = splatLanes(flash);
    return shades;
}

// One byte of each of sixteen cells, or of their neighbours s lower in x or in y.
struct LaneTrio {
    ByteLanes cell;
    ByteLanes xNeighbour;
    ByteLanes yNeighbour;
};

LaneTrio loadTrio(const CellPlane& bytes, int32_t i, int32_t j) {
    const uint8_t* row = bytes[static_cast<size_t>(j + 1)].data() + i;
    return {loadLanes(row + 1), loadLanes(row), loadLanes(bytes[static_cast<size_t>(j)].data() + i + 1)};
}

// Sixteen pixels of a row. The rules in their order: a pickup mark flashes, texture 24 on the
// cell or either neighbour is 255, open beside closed is the edge of a street, open ground shows
// its kind's shade and the rest is 255.
ByteLanes minimapColours(const LaneTrio& low, const LaneTrio& flags, const MinimapShades& shades) {
    const ByteLanes textureBits = splatLanes(0xF8), texture24 = splatLanes(24 << 3);
    const ByteLanes open = splatLanes(static_cast<uint8_t>(cellOpen >> 8));
    const ByteLanes anyTexture24 = whereEqual(low.cell & textureBits, texture24) |
                                   whereEqual(low.xNeighbour & textureBits, texture24) |
                                   whereEqual(low.yNeighbour & textureBits, texture24);
    const ByteLanes edge = whereSet(((flags.cell ^ flags.xNeighbour) | (flags.cell ^ flags.yNeighbour)) & open);
    const ByteLanes kind = low.cell & splatLanes(7);
    ByteLanes plain = splatLanes(255);
    for (size_t k = 0; k < shades.ground.size(); ++k)
        plain = chooseLanes(whereEqual(kind, shades.kinds[k]), shades.ground[k], plain);
    plain = chooseLanes(whereSet(flags.cell & open), plain, splatLanes(255));
    const ByteLanes colour = chooseLanes(anyTexture24, splatLanes(255), chooseLanes(edge, splatLanes(55), plain));
    const ByteLanes pickup = whereSet(flags.cell & splatLanes(static_cast<uint8_t>(cellPickup >> 8)));
    return chooseLanes(pickup, shades.flash, colour);
}

// A row's 100 pixels sixteen at a time; the last block ends at the row's end and draws some
// pixels again, which come out the same.
void drawMinimapRow(const MinimapCells& cells, int32_t j, const MinimapShades& shades, uint8_t* out) {
    for (int32_t block = 0; block < mapColumns; block += 16) {
        const int32_t i = std::min(block, mapColumns - 16);
        const ByteLanes colours = minimapColours(loadTrio(cells.low, i, j), loadTrio(cells.flags, i, j), shades);
        storeLanes(out + i, colours);
    }
}

struct PixelSpot {
    int32_t x = 0;
    int32_t y = 0;
};

// The window pixel whose cell lies within s of the cab on both axes; the last of them in column
// order, or (0, 0) when none does.
PixelSpot cabPixel(const Pose& cab, int32_t ox, int32_t oy, int32_t s, int32_t left, int32_t top) {
    PixelSpot spot;
    for (int32_t i = 0; i < mapColumns; ++i) {
        if (!(std::abs(cab.x - (ox + i * s)) < s)) continue;
        for (int32_t j = 0; j < mapRows; ++j) {
            if (std::abs(cab.y - (oy + j * s)) < s) spot = {left + i, top + j};
        }
    }
    return spot;
}

int32_t origin(float position, int32_t s, int32_t half, int32_t span) {
    if (position < half * s) return s;
    if (position > cityCells - half * s) return cityCells - span * s;
    return roundHalfEven(position - static_cast<double>(half * s));
}

void engineNotice(const CarState& car, const HudScene& scene) {
    Image& target = scene.target;
    int32_t w = target.width, h = target.height;
    bool overheated = car.engineTemp > 4.0f;
    std::string_view key = overheated ? "*" : "s";
    std::string_view label = overheated ? "overheat" : "starter";
    uint8_t colour = overheated ? 5 : 10;
    drawFilledBox(target, w - 95, h - 81, w - 5, h - 63, 255);
    drawFilledBox(target, w - 96, h - 82, w - 6, h - 64, colour);
    drawText(scene.font, target, w - 92, h - 78, key, 4);
    drawText(scene.font, target, w - 72, h - 78, label, 3);
}

} // namespace

void drawMinimap(const SessionState& state, const HudScene& scene) {
    Image& target = scene.target;
    if (target.pixels == nullptr) return;
    const Pose& cab = scene.cab;
    const CarState& car = state.car;
    int32_t s = car.minimapZoom ? 4 : 2;
    int32_t ox = origin(cab.x, s, 50, 100);
    int32_t oy = origin(cab.y, s, 40, 80);
    if (!car.engineOn) {
        engineNotice(car, scene);
        return;
    }
    if (target.height <= 240 || scene.lowDetail) return;

    MinimapCells cells;
    readCells(scene.city, ox, oy, s, cells);
    // The window lies inside the screen (more than 240 rows, 100 columns from the right edge), so
    // its pixels are written straight into the buffer, a row at a time.
    const int32_t left = target.width - mapColumns;
    const int32_t top = target.height - 86;
    const MinimapShades shades = minimapShades(scene.art, scene.pickupColour);
    for (int32_t j = 0; j < mapRows; ++j) {
        drawMinimapRow(cells, j, shades, target.pixels + static_cast<size_t>(top + j) * target.pitch + left);
    }

    const PixelSpot spot = cabPixel(cab, ox, oy, s, left, top);
    drawMinimapCab(target, spot.x, spot.y, s, cab);
}

void drawMinimapCab(Image& target, int32_t cabPixelX, int32_t cabPixelY, int32_t s, const Pose& cab) {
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
