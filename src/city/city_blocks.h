// The buildings of the city: one block of 1-3 x 1-3 plots with its lines, corners and landmark.
#pragma once
#include <array>
#include <cstdint>
#include "city/build_site.h"
#include "core/city_map.h"

// Plot (px, py) for px, py from 1 to 16; true when taken.
using PlotGrid = std::array<std::array<bool, 17>, 17>;

// Shrinks w x h until every plot from (px, py) is inside the city and free.
void fitBlock(const PlotGrid& taken, int32_t px, int32_t py, int32_t& w, int32_t& h);
// The landmark structure for a block of w x h plots with texture u centred on column cx, or 0.
int32_t chooseLandmark(int32_t w, int32_t h, int32_t u, int32_t cx);
// Draws the sizes, fits, marks and builds the block whose first plot is (px, py).
void buildBlock(BuildSite& site, PlotGrid& taken, int32_t px, int32_t py);
