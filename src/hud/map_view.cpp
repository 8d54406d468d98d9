// The full-screen map: the ground around the cab in a slanted projection, the cab's arrow and the clock.
#include "hud/map_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include "hud/segment_text.h"
#include "platform/graphics.h"
#include "render/view_frame.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"

namespace {

// The cell row a screen pixel shows: cy + dy - dx / 2 is a whole or a half number, and halves go
// to the even neighbour.
inline int32_t mapRow(int32_t twice) {
    return (twice & 1) == 0 ? twice / 2 : (((twice - 1) / 2) % 2 == 0 ? (twice - 1) / 2 : (twice + 1) / 2);
}

// The doubled rows that round to rows inside the grid, its border left out: 1 to 1022.5.
constexpr int32_t firstTwice = 2;
constexpr int32_t lastTwice = 2 * (cityCells - 2) + 1;

// Floor of a / b for b > 0.
inline int32_t floorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

// This frame's colour of every ground cell by its coin index and its kind and pickup bits: a cell
// word masked to those bits, plus eight times the coin index, is where its colour lies. The first
// coin rows repeat past 255 so that the pixels of a group can add their row offsets to the group's
// index without wrapping it. A pickup flashes whatever its kind; the 16 KB between the two parts
// of the table is never read nor written.
struct GroundColours {
    static constexpr uint32_t cellBits = cellPickup | 7u;
    static constexpr size_t spareRows = 5 * (6 + 5) + 1; // two groups reach at most 11 rows on
    static constexpr size_t rowBytes = (256 + spareRows) * 8;
    static constexpr uint32_t perCellRow = 5 * 8; // one cell row on, the coin index is 5 on
    static constexpr uint32_t coinMask = 255 * 8; // eight times a coin index AND 255
    std::array<uint8_t, cellPickup + rowBytes> byCell;
};

void fillGroundColours(GroundColours& colours, const ViewFrame& frame) {
    for (size_t i = 0; i < GroundColours::rowBytes / 8; ++i) {
        const uint8_t coin = frame.coins[i & 255u];
        for (size_t kind = 0; kind < 8; ++kind) {
            const uint8_t ground = kindColours[kind];
            colours.byCell[8 * i + kind] = ground == 2 ? ground : static_cast<uint8_t>(ground + coin);
        }
    }
    std::memset(colours.byCell.data() + cellPickup, frame.pickupColour, GroundColours::rowBytes);
}

// Down a screen diagonal the doubled row grows by 3 per pixel, so every four pixels the cell row
// grows by 6. Where the four fall among those rows hangs only on the first pixel's doubled row
// modulo 4: the rows of the four from the first one's, by that remainder.
constexpr int32_t groupRows[4][4] = {{0, 2, 3, 4}, {0, 2, 4, 5}, {0, 1, 3, 5}, {0, 1, 2, 4}};

// A run of ground pixels down one diagonal, every one inside the grid: where the next pixel
// goes, the cell row of the next group's first pixel and eight times its coin index.
struct GroundRun {
    uint8_t* out;
    std::ptrdiff_t step;
    const uint32_t* cells;
    uint32_t coin8;
};

// The colour of a cell, colours standing at its pixel's coin index.
inline uint8_t groundPixel(uint32_t cell, const uint8_t* colours) { return colours[cell & GroundColours::cellBits]; }

// One group of four pixels, byCoin standing at the coin index of its first.
template <int32_t Phase>
inline void drawGroup(uint8_t* out, std::ptrdiff_t step, const uint32_t* cells, const uint8_t* byCoin) {
    constexpr const int32_t* rows = groupRows[Phase];
    out[0] = groundPixel(cells[rows[0]], byCoin + GroundColours::perCellRow * rows[0]);
    out[step] = groundPixel(cells[rows[1]], byCoin + GroundColours::perCellRow * rows[1]);
    out[2 * step] = groundPixel(cells[rows[2]], byCoin + GroundColours::perCellRow * rows[2]);
    out[3 * step] = groundPixel(cells[rows[3]], byCoin + GroundColours::perCellRow * rows[3]);
}

// Whole groups of four with the row offsets known at compile time, two at a time.
template <int32_t Phase>
void drawGroups(GroundRun& run, int32_t groups, const GroundColours& colours) {
    uint8_t* out = run.out;
    const std::ptrdiff_t step = run.step;
    const uint32_t* cells = run.cells;
    uint32_t coin8 = run.coin8;
    for (int32_t g = 0; g < groups / 2; ++g) {
        const uint8_t* byCoin = colours.byCell.data() + coin8;
        drawGroup<Phase>(out, step, cells, byCoin);
        drawGroup<Phase>(out + 4 * step, step, cells + 6, byCoin + GroundColours::perCellRow * 6);
        out += 8 * step;
        cells += 12;
        coin8 = (coin8 + GroundColours::perCellRow * 12) & GroundColours::coinMask;
    }
    if (groups % 2 != 0) {
        drawGroup<Phase>(out, step, cells, colours.byCell.data() + coin8);
        out += 4 * step;
        cells += 6;
        coin8 = (coin8 + GroundColours::perCellRow * 6) & GroundColours::coinMask;
    }
    run.out = out;
    run.cells = cells;
    run.coin8 = coin8;
}

// count pixels down a diagonal from the run's first, all inside the grid; twice is the doubled
// row of the first.
void drawGroundRun(GroundRun run, int32_t count, int32_t twice, const GroundColours& colours) {
    const int32_t phase = twice & 3;
    const int32_t groups = count / 4;
    switch (phase) {
    case 0: drawGroups<0>(run, groups, colours); break;
    case 1: drawGroups<1>(run, groups, colours); break;
    case 2: drawGroups<2>(run, groups, colours); break;
    default: drawGroups<3>(run, groups, colours); break;
    }
    const uint8_t* byCoin = colours.byCell.data() + run.coin8;
    for (int32_t k = 0; k < count % 4; ++k) {
        const int32_t row = groupRows[phase][k];
        run.out[k * run.step] = groundPixel(run.cells[row], byCoin + GroundColours::perCellRow * row);
    }
}

// Where the map stands on the screen: pixel (c, r) shows column x0 + r + c at the doubled row
// u + 2r - c.
struct MapPlacement {
    int32_t x0;
    int32_t u;
};

// The border and everything beyond it show as wall. The cells inside form a slanted
// parallelogram, so on every row the wall is a run at the start and one at the end.
void fillWallAround(Image& target, const MapPlacement& at, int32_t lastRow) {
    const int32_t width = target.width;
    for (int32_t r = 0; r <= lastRow; ++r) {
        uint8_t* const row = target.pixels + static_cast<std::ptrdiff_t>(r) * target.pitch;
        const int32_t first = std::max({0, 1 - at.x0 - r, at.u + 2 * r - lastTwice});
        const int32_t last = std::min({width - 1, cityCells - 2 - at.x0 - r, at.u + 2 * r - firstTwice});
        if (first > last) {
            std::memset(row, 2, static_cast<size_t>(width));
            continue;
        }
        std::memset(row, 2, static_cast<size_t>(first));
        std::memset(row + last + 1, 2, static_cast<size_t>(width - 1 - last));
    }
}

// Screen (c, r) shows cell (cx + dx + dy, round(cy + dy - dx / 2)): right is +x and half a cell -y.
// Every pixel of one screen diagonal (c + r the same) shows a cell of one grid column, and the
// grid lies column by column in memory: drawn diagonal by diagonal, the cells are read in the
// order they lie instead of a 4 KB stride apart at every pixel of a row.
void drawGround(const ViewFrame& frame, const CityMap& city, Image& target, int32_t cx, int32_t cy, int32_t sx,
                int32_t sy) {
    const int32_t width = target.width;
    const int32_t lastRow = target.height - 12;
    if (lastRow < 0 || width <= 0) return;
    const MapPlacement at{cx - sx - sy, 2 * (cy - sy) + sx};
    fillWallAround(target, at, lastRow);
    uint8_t* const pixels = target.pixels;
    const std::ptrdiff_t pitch = target.pitch;
    GroundColours colours;
    fillGroundColours(colours, frame);
    for (int32_t d = 0; d <= width - 1 + lastRow; ++d) {
        const int32_t x = at.x0 + d;
        if (x <= 0 || x >= cityCells - 1) continue;
        // Pixel r of the diagonal has the doubled row 3r + t.
        const int32_t t = at.u - d;
        const int32_t lo = std::max({0, d - (width - 1), -floorDiv(t - firstTwice, 3)});
        const int32_t hi = std::min({lastRow, d, floorDiv(lastTwice - t, 3)});
        if (hi < lo) continue;
        const int32_t twice = 3 * lo + t;
        const int32_t y = mapRow(twice);
        GroundRun run{pixels + static_cast<std::ptrdiff_t>(lo) * pitch + (d - lo),
                      pitch - 1,
                      &mapCell(city, x, y),
                      8u * ((3u * static_cast<uint32_t>(x) + 5u * static_cast<uint32_t>(y)) & 255u)};
        drawGroundRun(run, hi - lo + 1, twice, colours);
    }
}

void drawCabArrow(Image& target, const Pose& cab, double sx, double sy) {
    // An eighth of a turn more, to match the arrow to the slanted projection.
    const float h = headingRadians(cab) + 0.3926987648010254f;
    const float h1 = h - 1.5707950592041016f;
    const float h2 = h1 + 3.14159f;
    const double tipX = sx + 6.0 * std::cos(h);
    const double tipY = sy + 6.0 * std::sin(h);
    const double q1X = sx + 3.0 * std::cos(h1);
    const double q1Y = sy + 3.0 * std::sin(h1);
    const double q2X = sx + 3.0 * std::cos(h2);
    const double q2Y = sy + 3.0 * std::sin(h2);
    drawLine(target, tipX, tipY, q1X, q1Y, 9);
    drawLine(target, q1X, q1Y, q2X, q2Y, 9);
    drawLine(target, q2X, q2Y, tipX, tipY, 9);
}

} // namespace

void drawMapView(const SessionState& state, const HudScene& scene, const std::array<uint8_t, 256>& coins) {
    Image& target = scene.target;
    const Pose& cab = scene.cab;
    ViewFrame frame;
    frame.pickupColour = scene.pickupColour;
    frame.coins = coins;
    const int32_t cx = roundHalfEven(cab.x);
    const int32_t cy = roundHalfEven(cab.y);
    const int32_t sx = roundHalfEven(target.width / 2.0);
    const int32_t sy = roundHalfEven(target.height / 2.0);
    drawGround(frame, scene.city, target, cx, cy, sx, sy);
    drawCabArrow(target, cab, sx, sy);
    drawFilledBox(target, 0, target.height - 11, target.width - 1, target.height - 1, 255);
    const std::string clock = clockText(state);
    drawSegmentText(target, 2, target.height - 10, clock, 55);
}
