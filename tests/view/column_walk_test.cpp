// The columns' rays walked four and eight at a time against advanceRay, the single walk over the
// grid: every hit of every column must carry the same point, distance, side and cell, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include "city/city_generator.h"
#include "render/column_walk.h"
#include "render/view_window.h"
#include "render/world_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

// The ray of each of `width` columns across the field of view, as drawView sets them out.
std::vector<Ray> columnRays(const Pose& view, int32_t width, float fov, const AngleTables& angleTables) {
    std::vector<Ray> rays(static_cast<std::size_t>(width));
    Ray ray;
    copyPose(ray, view);
    turn(ray, fov / -2.0f, angleTables);
    for (Ray& column : rays) {
        turn(ray, fov / static_cast<float>(width), angleTables);
        ray.x = view.x;
        ray.y = view.y;
        ray.z = 0.0f;
        ray.zRate = static_cast<float>(std::cos(static_cast<double>(headingRadians(ray) - headingRadians(view))));
        column = ray;
    }
    return rays;
}

// The hits one walk in lanes found, column by column, against advanceRay's walks on through
// every see-through cell.
void expectSameWalks(CityMap& city, const std::vector<Ray>& rays, const std::vector<int32_t>& columns,
                     const ColumnHits& hits, int32_t lanes, const char* what) {
    SCOPED_TRACE(testing::Message() << lanes << " lanes");
    for (const int32_t x : columns) {
        Ray ray = rays[static_cast<std::size_t>(x)];
        int32_t h = hits.first[static_cast<std::size_t>(x)];
        int32_t walks = 0;
        uint32_t hit = 0;
        do {
            const uint32_t* stop = advanceRay(ray, city);
            hit = *stop;
            ASSERT_GE(h, 0) << what << ": column " << x << " ends after " << walks << " walks";
            const RayHit& found = hits.hits[static_cast<std::size_t>(h)];
            const bool onGrid = stop >= city.cells.data() && stop < city.cells.data() + city.cells.size();
            EXPECT_EQ(std::bit_cast<uint32_t>(found.x), std::bit_cast<uint32_t>(ray.x)) << what << ", column " << x;
            EXPECT_EQ(std::bit_cast<uint32_t>(found.y), std::bit_cast<uint32_t>(ray.y)) << what << ", column " << x;
            EXPECT_EQ(std::bit_cast<uint32_t>(found.z), std::bit_cast<uint32_t>(ray.z)) << what << ", column " << x;
            EXPECT_EQ(found.side, ray.hitSide) << what << ", column " << x;
            EXPECT_EQ(found.cell, onGrid ? stop : nullptr) << what << ", column " << x;
            h = found.next;
            ++walks;
        } while (isSeeThrough(hit));
        EXPECT_EQ(h, -1) << what << ": column " << x << " has more hits than walks";
    }
}

// Each listed column's hits in four lanes, and in eight where this processor has them.
void expectSameWalks(CityMap& city, const std::vector<Ray>& rays, const std::vector<int32_t>& columns,
                     const ViewWindow& window, const char* what) {
    for (const int32_t lanes : {4, widestLanes()}) {
        ColumnHits hits;
        walkColumnsInLanes(lanes, rays, columns, city, window, hits);
        expectSameWalks(city, rays, columns, hits, lanes, what);
    }
}

std::vector<int32_t> everyColumn(int32_t width, int32_t step) {
    std::vector<int32_t> columns;
    for (int32_t x = 0; x < width; x += step) columns.push_back(x);
    return columns;
}

TEST(ColumnWalk, EveryHitAsTheSingleWalkGivesIt) {
    ViewWorld world;
    world.resetViewState();
    const AngleTables& angleTables = world.angleTables;
    auto city = std::make_unique<CityMap>();
    generateCity(*city, world.randomTable, angleTables);
    // Streets with parked cars, the highway, a view across the cells, the border wall seen
    // from inside and from the border cell itself.
    struct Case {
        float x, y, angle;
    };
    for (const Case c : {Case{216.0f, 224.0f, 900.0f},
                         Case{252.5f, 380.5f, 450.0f},
                         Case{506.5f, 40.5f, 900.0f},
                         Case{506.5f, 1000.5f, 2700.0f},
                         Case{640.25f, 130.75f, 3333.0f},
                         Case{1.5f, 1.5f, 1350.0f},
                         Case{1022.5f, 3.5f, 1800.0f},
                         Case{0.5f, 512.5f, 1800.0f}}) {
        Pose view{};
        view.x = c.x;
        view.y = c.y;
        view.angle = c.angle;
        turn(view, 0.0f, angleTables);
        // A width that leaves the last lanes idle, and every other column as low detail walks.
        for (const int32_t width : {320, 643}) {
            const float fov = width == 320 ? 65.0f : 60.0f;
            const std::vector<Ray> rays = columnRays(view, width, fov, angleTables);
            ViewWindow facing;
            fillViewWindowFacing(facing, *city, view, fov, angleTables);
            expectSameWalks(*city, rays, everyColumn(width, 1), facing, "facing copy");
            expectSameWalks(*city, rays, everyColumn(width, 2), facing, "every other column");
            // A copy far from the viewer: every cell is read from the grid beyond it.
            ViewWindow elsewhere;
            fillViewWindow(elsewhere, *city, c.x < 512.0f ? 900 : 100, c.y < 512.0f ? 900 : 100);
            expectSameWalks(*city, rays, everyColumn(width, 3), elsewhere, "copy elsewhere");
        }
    }
}

} // namespace
