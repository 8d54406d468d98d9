/*
 * Turns one free plot into a finished street block. It draws a size, shrinks it to the room left,
 * claims the plots, then lays a solid building, the street markings, the corner pieces and last a
 * landmark that may cut into the walls just laid. The plot grid, shared between calls, tells a
 * block what earlier ones occupy. Draws and column fills both work on the one random table, so
 * changing their order changes the whole city.
 */
#include "city/city_blocks.h"

#include <cstdlib>
#include "city/city_structures.h"
#include "core/numeric.h"
#include "core/random_table.h"

namespace {

// The centre-line marks of the last plot row and column land one cell outside the grid.
void markKind(BuildSite& site, int32_t x, int32_t y, int32_t kind) {
    if (insideCity(x, y)) setKind(mapCell(site, x, y), kind);
}

// Blocks on both sides of a street mark the same centre line: a facade ending at 47 puts it at 47
// + 17 = 64, and the next one, starting at 80, at 80 - 16 = 64.
void paintLines(BuildSite& site, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int32_t t = x1 - 6; t <= x2 + 6; ++t) {
        markKind(site, t, y1 - 6, 0);
        markKind(site, t, y2 + 6, 0);
        markKind(site, t, y1 - 7, 2);
        markKind(site, t, y2 + 7, 2);
        // The dashes follow the map coordinate, not the block's corner, so both neighbours paint
        // the same cells.
        if (t % 8 < 4) {
            markKind(site, t, y1 - 16, 5);
            markKind(site, t, y2 + 17, 5);
        }
    }
    for (int32_t t = y1 - 6; t <= y2 + 6; ++t) {
        markKind(site, x1 - 6, t, 0);
        markKind(site, x2 + 6, t, 0);
        markKind(site, x1 - 7, t, 2);
        markKind(site, x2 + 7, t, 2);
        if (t % 8 < 4) {
            markKind(site, x1 - 16, t, 5);
            markKind(site, x2 + 17, t, 5);
        }
    }
}

// Each anchor is a point on or near the facade that the structure measures from; the hall, for
// instance, starts at the left wall and runs the 96 cells of a two-plot width.
void addLandmark(BuildSite& site, int32_t w, int32_t h, int32_t u, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t cx = (x1 + x2) / 2;
    const int32_t cy = (y1 + y2) / 2;
    switch (chooseLandmark(w, h, u, cx)) {
    case Hall: buildStructure(site, Hall, x1, cy); break;
    case Plaza: buildStructure(site, Plaza, cx, y1); break;
    case RowOfBays: {
        uint32_t ground = 0;
        makeGround(ground);
        fillRectangle(site, ground, x1, y1, x1 + 32, y1 + 16);
        buildStructure(site, RowOfBays, cx, y1 + 8);
        buildStructure(site, Post, x1 + 1, y1 + 13);
        buildStructure(site, Post, x2 - 2, y1 + 13);
        break;
    }
    case ParkingLot: buildStructure(site, ParkingLot, cx, y2); break;
    case Pillar: buildStructure(site, Pillar, x1 - 2, cy + 2); break;
    default: break;
    }
}

} // namespace

// Each change restarts the scan with the smaller size. The first plot must be free and inside the
// city: if it were taken, neither side would shrink and the loop would not end.
void fitBlock(const PlotGrid& taken, int32_t px, int32_t py, int32_t& w, int32_t& h) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t sx = px; sx <= px + w - 1 && !changed; ++sx) {
            for (int32_t sy = py; sy <= py + h - 1 && !changed; ++sy) {
                // Both limits are tested before the grid is read, because index 17 is past its
                // end.
                if (sx > 16) {
                    w -= 1;
                    changed = true;
                } else if (sy > 16) {
                    h -= 1;
                    changed = true;
                } else if (taken[sx][sy]) {
                    // A taken plot diagonal to the first shrinks both sides: 2 x 2 from (3, 3)
                    // meets the garage at (4, 4) and becomes 1 x 1.
                    if (sx > px) w -= 1;
                    if (sy > py) h -= 1;
                    changed = true;
                }
            }
        }
    }
}

int32_t chooseLandmark(int32_t w, int32_t h, int32_t u, int32_t cx) {
    if (std::abs(cx - 512) <= 128) return 0; // the highway cuts through here
    if (w == 2 && h == 3 && u <= 10) return Hall;
    if (w == 3 && h == 2 && u <= 12) return Plaza;
    // The order of the tests matters: a 3 x 2 block with u above 12 fails the plaza test and falls
    // through to the parking lot.
    if (w == 1 && h > 1) return RowOfBays;
    if (w == 3) return ParkingLot;
    if (h < 3 && u <= 12) return Pillar;
    return 0;
}

void buildBlock(BuildSite& site, PlotGrid& taken, int32_t px, int32_t py) {
    int32_t w = floorToInt(next(site.random) * 3.0f) + 1;
    int32_t h = floorToInt(next(site.random) * 3.0f) + 1;
    fitBlock(taken, px, py, w, h);
    for (int32_t sx = px; sx <= px + w - 1; ++sx) {
        for (int32_t sy = py; sy <= py + h - 1; ++sy) taken[sx][sy] = true;
    }
    // Plots repeat every 64 cells, 32 of building and 32 of street: plot 1 covers 16 to 47, plot 2
    // starts at 80.
    const int32_t x1 = 64 * px - 48;
    const int32_t y1 = 64 * py - 48;
    const int32_t x2 = x1 + 64 * w - 33;
    const int32_t y2 = y1 + 64 * h - 33;
    const int32_t district = (px >= 8 ? 1 : 0) + (py >= 8 ? 2 : 0);
    // Each of the first three quarters has its own five facades; the fourth mixes them all.
    const int32_t u = district < 3 ? 5 * district + floorToInt(next(site.random) * 5.0f) + 1
                                   : floorToInt(next(site.random) * 15.0f) + 1;
    uint32_t building = 0;
    makeWall(building, u);
    fillRectangle(site, building, x1, y1, x2, y2);
    paintLines(site, x1, y1, x2, y2);

    buildStructure(site, CornerObstacle, x1 - 4, y1 - 4);
    buildStructure(site, CornerObstacle, x2 + 4, y1 - 4);
    buildStructure(site, CornerObstacle, x1 - 4, y2 + 4);
    if (chance(site.random, 3)) {
        buildStructure(site, Crossing, x2 + 5, y2 + 5);
    } else {
        buildStructure(site, CornerObstacle, x2 + 4, y2 + 4);
    }
    addLandmark(site, w, h, u, x1, y1, x2, y2);
}
