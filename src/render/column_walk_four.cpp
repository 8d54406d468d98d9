#include "render/column_walk_eight.h"

#include "render/column_lanes.h"

// A processor the build knows no eight-float vectors for, such as the browser's.
bool processorHasEightLanes() { return false; }

void walkColumnsInEightLanes(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
                             const ViewWindow& window, ColumnHits& hits) {
    columnlanes::LaneWalk<columnlanes::FourLanes>::walk(rays, columns, city, window, hits);
}
