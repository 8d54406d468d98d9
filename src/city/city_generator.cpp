// A new city for every drive: open ground, buildings on 64-cell plots with their kerbs and
// street furniture, a few landmarks and the highway through the middle.
#include "city/city_generator.h"

#include <array>
#include <cstdlib>
#include "city/city_structures.h"
#include "shell/numeric.h"
#include "shell/random_table.h"
#include "ui/system_screens.h"

namespace {

using PlotGrid = std::array<std::array<bool, 17>, 17>; // [px][py], 1..16 used

// The centre-line marks of the last plot row and column land one cell outside the grid.
void markKind(CityMap& city, int32_t x, int32_t y, int32_t kind)
{
    if (insideCity(x, y)) setKind(mapCell(city, x, y), kind);
}

void layGround(CityMap& city)
{
    uint32_t ground = 0;
    makeGround(ground);
    for (int32_t x = 0; x < cityCells; ++x) {
        uint32_t* column = &mapCell(city, x, 0);
        const bool edgeColumn = x == 0 || x == cityCells - 1;
        for (int32_t y = 0; y < cityCells; ++y) {
            uint32_t& cell = column[y];
            if (edgeColumn || y == 0 || y == cityCells - 1) {
                makeWall(cell, 21);
            } else {
                makeGround(cell);
            }
        }
        stir(randomTable);
    }
}

// Shrinks w x h until every plot from (px, py) is inside the city and free.
void fitBlock(const PlotGrid& taken, int32_t px, int32_t py, int32_t& w, int32_t& h)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t sx = px; sx <= px + w - 1 && !changed; ++sx) {
            for (int32_t sy = py; sy <= py + h - 1 && !changed; ++sy) {
                if (sx > 16) {
                    w -= 1;
                    changed = true;
                } else if (sy > 16) {
                    h -= 1;
                    changed = true;
                } else if (taken[sx][sy]) {
                    if (sx > px) w -= 1;
                    if (sy > py) h -= 1;
                    changed = true;
                }
            }
        }
    }
}

void paintLines(CityMap& city, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    for (int32_t t = x1 - 6; t <= x2 + 6; ++t) {
        markKind(city, t, y1 - 6, 0);
        markKind(city, t, y2 + 6, 0);
        markKind(city, t, y1 - 7, 2);
        markKind(city, t, y2 + 7, 2);
        if (t % 8 < 4) {
            markKind(city, t, y1 - 16, 5);
            markKind(city, t, y2 + 17, 5);
        }
    }
    for (int32_t t = y1 - 6; t <= y2 + 6; ++t) {
        markKind(city, x1 - 6, t, 0);
        markKind(city, x2 + 6, t, 0);
        markKind(city, x1 - 7, t, 2);
        markKind(city, x2 + 7, t, 2);
        if (t % 8 < 4) {
            markKind(city, x1 - 16, t, 5);
            markKind(city, x2 + 17, t, 5);
        }
    }
}

void addLandmark(CityMap& city, int32_t w, int32_t h, int32_t u, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t cx = (x1 + x2) / 2;
    const int32_t cy = (y1 + y2) / 2;
    if (std::abs(cx - 512) <= 128) return; // the highway cuts through here
    if (w == 2 && h == 3 && u <= 10) {
        buildStructure(city, Hall, x1, cy);
    } else if (w == 3 && h == 2 && u <= 12) {
        buildStructure(city, Plaza, cx, y1);
    } else if (w == 1 && h > 1) {
        uint32_t ground = 0;
        makeGround(ground);
        fillRectangle(city, ground, x1, y1, x1 + 32, y1 + 16);
        buildStructure(city, RowOfBays, cx, y1 + 8);
        buildStructure(city, Post, x1 + 1, y1 + 13);
        buildStructure(city, Post, x2 - 2, y1 + 13);
    } else if (w == 3) {
        buildStructure(city, ParkingLot, cx, y2);
    } else if (h < 3 && u <= 12) {
        buildStructure(city, Pillar, x1 - 2, cy + 2);
    }
}

void buildBlock(CityMap& city, PlotGrid& taken, int32_t px, int32_t py)
{
    int32_t w = floorToInt(next(randomTable) * 3.0f) + 1;
    int32_t h = floorToInt(next(randomTable) * 3.0f) + 1;
    fitBlock(taken, px, py, w, h);
    for (int32_t sx = px; sx <= px + w - 1; ++sx) {
        for (int32_t sy = py; sy <= py + h - 1; ++sy) taken[sx][sy] = true;
    }
    const int32_t x1 = 64 * px - 48;
    const int32_t y1 = 64 * py - 48;
    const int32_t x2 = x1 + 64 * w - 33;
    const int32_t y2 = y1 + 64 * h - 33;
    const int32_t district = (px >= 8 ? 1 : 0) + (py >= 8 ? 2 : 0);
    // Each of the first three quarters has its own five facades; the fourth mixes them all.
    const int32_t u = district < 3 ? 5 * district + floorToInt(next(randomTable) * 5.0f) + 1
                                   : floorToInt(next(randomTable) * 15.0f) + 1;
    uint32_t building = 0;
    makeWall(building, u);
    fillRectangle(city, building, x1, y1, x2, y2);
    paintLines(city, x1, y1, x2, y2);

    buildStructure(city, CornerObstacle, x1 - 4, y1 - 4);
    buildStructure(city, CornerObstacle, x2 + 4, y1 - 4);
    buildStructure(city, CornerObstacle, x1 - 4, y2 + 4);
    if (chance(randomTable, 3)) {
        buildStructure(city, Crossing, x2 + 5, y2 + 5);
    } else {
        buildStructure(city, CornerObstacle, x2 + 4, y2 + 4);
    }
    addLandmark(city, w, h, u, x1, y1, x2, y2);
}

void cutHighway(CityMap& city)
{
    for (int32_t y = 0; y < cityCells; ++y) {
        uint32_t road = 0;
        if (y == 0 || y == cityCells - 1) {
            makeWall(road, 19);
        } else if (y % 256 == 96) {
            makeSeeThroughWall(road, 25); // an overhead sign: cars drive under it
        } else {
            makeGround(road);
        }
        for (int32_t x = 496; x <= 527; ++x) {
            uint32_t cell = road;
            if (x == 512) {
                setKind(cell, 5);
            } else if (x == 496 || x == 527 || (x % 16 == 8 && y % 12 < 6)) {
                setKind(cell, 0);
            } else {
                setKind(cell, 3);
            }
            mapCell(city, x, y) = cell;
        }
        for (int32_t x : {495, 528}) {
            uint32_t& side = mapCell(city, x, y);
            if (isOpen(side)) continue;
            if (cellTexture(road) == 25) {
                makeWall(side, 20);
            } else {
                makeSeeThroughWall(side, 21);
                setFlag(side, cellOpen, false);
            }
        }
    }
}

} // namespace

void generateCity(CityMap& city)
{
    showProgress(1.0f);
    layGround(city);

    PlotGrid taken{};
    taken[4][4] = true;

    city.homeX = 216.0f;
    city.homeY = 224.0f;
    buildStructure(city, Garage, 224, 224);

    for (int32_t py = 1; py <= 16; ++py) {
        showProgress(static_cast<float>(py) / 16.0f * 80.0f);
        for (int32_t px = 1; px <= 16; ++px) {
            if (!taken[px][py]) buildBlock(city, taken, px, py);
        }
    }
    showProgress(90.0f);
    cutHighway(city);
    showProgress(100.0f);
}
