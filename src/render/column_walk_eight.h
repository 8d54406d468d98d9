// The column walk in eight lanes, where the processor has eight-float vectors: chosen at run
// time on x86 (column_walk_eight.cpp); elsewhere, as in the browser, the walk keeps four lanes
// (column_walk_four.cpp). The build takes one of the two files.
#pragma once
#include <cstdint>
#include <vector>
#include "core/city_map.h"
#include "render/column_walk.h"
#include "render/view_window.h"
#include "render/world_view.h"

// True when this processor walks eight lanes.
bool processorHasEightLanes();
// walkColumns in eight lanes; only where processorHasEightLanes.
void walkColumnsInEightLanes(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
                             const ViewWindow& window, ColumnHits& hits);
