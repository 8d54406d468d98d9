// The footprint of a traffic vehicle and the cell word it stamps into the city.
#pragma once
#include <cstdint>
#include "core/city_map.h"
#include "vehicles/vehicle.h"

struct FootprintPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The footprint's anchor cell (the cell under the vehicle's position) and its axes.
struct Footprint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t axisX = 0;
    int32_t axisY = 0;
    // Cell of point q (-2..1 across) and r (-3..4 along).
    FootprintPoint at(int32_t q, int32_t r) const { return {x + axisY * q + axisX * r, y + axisX * q + axisY * r}; }
};

// The footprint from the vehicle's position and its present axes.
Footprint footprintOf(const Vehicle& vehicle);
// Cell of footprint point q (-2..1 across) and r (-3..4 along) from the vehicle's position and axes.
FootprintPoint footprintPoint(const Vehicle& vehicle, int32_t q, int32_t r);
// The first blocked point of the footprint, in the order q, then r: a point off the grid (no
// cell), or a cell that is not open.
Blocking footprintBlocked(const Footprint& footprint, CityMap& city);
// The stamp word for point (q, r): a blocking vehicle cell with its texture slots.
uint32_t stampWord(const Vehicle& vehicle, int32_t q, int32_t r);
// Index of point (q, r) in savedCells.
inline int32_t savedCellIndex(int32_t q, int32_t r) { return (q + 2) * 8 + (r + 3); }
