/*
 * Builds and edits the 32-bit words of the city grid and tells whether a point on it is blocked.
 * The builders go through the small setters, so they share one layout: bits 0-2 hold the kind,
 * bits 3-7 the texture and bits 8-15 the flags. Filling copies one finished word over a rectangle
 * and advances the random table as it goes, while both point tests decide by the open flag alone.
 */
#include "core/city_map.h"

#include "core/numeric.h"
#include "core/random_table.h"

namespace {
constexpr uint32_t kindMask = 0x07;
constexpr uint32_t textureMask = 0xF8;
constexpr uint32_t byte1Mask = 0xFF00;
} // namespace

const uint32_t* outsideWallCell() { return &outsideWall; }

void makeGround(uint32_t& cell) {
    // Bytes 2 and 3 belong to the vehicle stamp and survive every builder.
    cell = (cell & 0xFFFF0000u) | 3u | cellOpen;
}

void makeWall(uint32_t& cell, int32_t texture) {
    makeGround(cell);
    setKind(cell, 7);
    setTexture(cell, texture);
    cell = (cell & ~cellOpen) | cellWall;
}

void makeSeeThroughWall(uint32_t& cell, int32_t texture) {
    makeGround(cell);
    setTexture(cell, texture);
    cell |= cellWall | cellSeeThrough;
}

void makeVehicleCell(uint32_t& cell, int32_t texture, bool tall) {
    // No makeGround first, unlike the wall builders: the kind and the mirrored, pickup and roofed
    // flags stay as they were.
    setTexture(cell, texture);
    cell |= cellVehicle;
    setFlag(cell, cellTall, tall);
    cell = (cell & ~cellOpen) | cellWall | cellSeeThrough;
}

void setKind(uint32_t& cell, int32_t kind) { cell = (cell & ~kindMask) | (static_cast<uint32_t>(kind) & kindMask); }

void setTexture(uint32_t& cell, int32_t texture) {
    cell = (cell & ~textureMask) | ((static_cast<uint32_t>(texture) & 31u) << 3);
}

void setFlag(uint32_t& cell, uint32_t mask, bool on) {
    mask &= byte1Mask;
    cell = on ? (cell | mask) : (cell & ~mask);
}

void fillRectangle(CityMap& city, RandomTable& table, uint32_t templateCell, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
    // Writes are kept inside the grid; the stirs still count every column asked for.
    const int32_t low = y1 < 0 ? 0 : y1;
    const int32_t high = y2 > cityCells - 1 ? cityCells - 1 : y2;
    for (int32_t x = x1; x <= x2; ++x) {
        // Columns from -2 to 1 write two columns but stir four times.
        if (x >= 0 && x < cityCells) {
            for (int32_t y = low; y <= high; ++y) mapCell(city, x, y) = templateCell;
        }
        // The generator's later draws depend on how many columns were filled before them.
        stir(table);
    }
}

namespace {
bool onGrid(float x, float y) { return x >= 0.0f && x < 1024.0f && y >= 0.0f && y < 1024.0f; }
} // namespace

bool blockedAtPoint(const CityMap& city, float x, float y) {
    // mapCell checks no bounds, so this comes first; a NaN coordinate fails the comparisons too
    // and counts as blocked.
    if (!onGrid(x, y)) return true;
    return !isOpen(mapCell(city, floorToInt(x), floorToInt(y)));
}

Blocking blockingAt(CityMap& city, float x, float y) {
    if (!onGrid(x, y)) return {true, nullptr};
    uint32_t& cell = mapCell(city, floorToInt(x), floorToInt(y));
    if (isOpen(cell)) return {};
    return {true, &cell};
}

void clearPickupMarks(CityMap& city) {
    for (uint32_t& cell : city.cells) cell &= ~cellPickup;
}
