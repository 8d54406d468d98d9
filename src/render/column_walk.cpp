#include "render/column_walk.h"

#include <bit>
#include "core/numeric.h"
#include "render/column_lanes.h"
#include "render/column_walk_eight.h"

namespace {

using Floats = columnlanes::Floats4;
using Ints = columnlanes::Ints4;

} // namespace

int32_t widestLanes() { return processorHasEightLanes() ? 8 : 4; }

void walkColumnsInLanes(int32_t lanes, const std::vector<Ray>& rays, const std::vector<int32_t>& columns,
                        const CityMap& city, const ViewWindow& window, ColumnHits& hits) {
    if (lanes == 8 && processorHasEightLanes()) {
        walkColumnsInEightLanes(rays, columns, city, window, hits);
        return;
    }
    columnlanes::LaneWalk<columnlanes::FourLanes>::walk(rays, columns, city, window, hits);
}

void walkColumns(const std::vector<Ray>& rays, const std::vector<int32_t>& columns, const CityMap& city,
                 const ViewWindow& window, ColumnHits& hits) {
    walkColumnsInLanes(widestLanes(), rays, columns, city, window, hits);
}

ViewReach reachOf(const ColumnHits& hits, const Pose& view, const CityMap& city, const ViewLook& look) {
    // The farthest stops each way, as the largest of x, y, -x and -y, in the lanes of one vector.
    Floats far{view.x, view.y, -view.x, -view.y};
    const Ints flipLast = Ints{0, 0, 1, 1} << 31;
    for (const RayHit& hit : hits.hits) {
        const Floats stop = std::bit_cast<Floats>(std::bit_cast<Ints>(Floats{hit.x, hit.y, hit.x, hit.y}) ^ flipLast);
        far = columnlanes::LaneWalk<columnlanes::FourLanes>::choose(stop > far, stop, far);
    }
    // Stops lie on the grid or just past its edge; the clamp only keeps the conversion in range,
    // whatever the numbers (not a number goes to the low end). A stop lies on an edge of the cell
    // it stopped at, so that cell lies within a cell of the point.
    const auto cell = [](float coordinate) {
        constexpr float low = -4.0f;
        constexpr float high = static_cast<float>(cityCells + 4);
        const float held = coordinate > low ? (coordinate < high ? coordinate : high) : low;
        return truncateInRange(held + 8.0f) - 8;
    };
    ViewReach reach;
    reach.known = true;
    reach.lowX = cell(-far[2]) - 1;
    reach.lowY = cell(-far[3]) - 1;
    reach.highX = cell(far[0]) + 1;
    reach.highY = cell(far[1]) + 1;
    reach.x = view.x;
    reach.y = view.y;
    reach.angle = view.angle;
    reach.city = &city;
    reach.look = look;
    return reach;
}
