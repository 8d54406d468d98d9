// The first-person view and the map view from a fixed pose in a busy part of a seeded city and
// over a set of poses across it, the view's ground and the frame's cell copy alone over the poses,
// beside the floor of what a view can cost: one table read and one byte written per view pixel,
// and a plain fill of the view area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "city/city_generator.h"
#include "render/camera.h"
#include "render/colour_tables.h"
#include "render/column_walk.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "hud/map_view.h"
#include "render/screen.h"
#include "render/world_view.h"
#include "core/angle_tables.h"
#include "core/numeric.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "view/view_fixture.h"
#include "bench_poses.h"

namespace {

// Fresh records for one benchmark: the view tests' world (screen, camera, art, options, session,
// cab, table and the view's scratch) and, where the benchmark looks at one, the city generated
// from that table (a few milliseconds, before anything is timed), whose entries the view's
// coins then come from.
struct BenchView : viewtest::ViewWorld {
    std::unique_ptr<CityMap> city;

    void generateBenchCity() {
        for (int32_t i = 0; i < 256; ++i) randomTable.entries[i] = static_cast<float>((i * 97 + 13) % 256) / 256.0f;
        randomTable.cursor = 0;
        city = std::make_unique<CityMap>();
        generateCity(*city, randomTable, angleTables);
    }

    // The view tests' synthetic art: fences with gaps, windowed cars, a patterned sky, mixing shades.
    void benchArt() {
        patternedArt();
        patternedSky();
        mixingShades();
    }

    void openBenchScreen(int32_t width) { openScreen(width, width == 320 ? 200 : 480); }

    // Looking down a street past a crossing, a plaza and parked cars.
    void placeBenchCab() {
        cab = Pose{};
        cab.x = 252.5f;
        cab.y = 380.5f;
        cab.angle = 450.0f;
        turn(cab, 0.0f, angleTables);
        session.car.engineOn = -1;
        session.lightning = 0;
    }

    // Every screen column's ray at its start, turned across the field of view as drawView sets them out.
    std::vector<Ray> columnRays(const Pose& view, float fov) const {
        std::vector<Ray> rays(static_cast<std::size_t>(screen.width));
        Ray ray;
        copyPose(ray, view);
        turn(ray, fov / -2.0f, angleTables);
        for (Ray& column : rays) {
            turn(ray, fov / static_cast<float>(screen.width), angleTables);
            ray.z = 0.0f;
            ray.zRate = toSingle(std::cos(static_cast<double>(headingRadians(ray) - headingRadians(view))));
            column = ray;
        }
        return rays;
    }

    float fov() const { return fieldOfView(screen.width, screen.height); }
};

std::unique_ptr<BenchView> benchView(int32_t width, bool withCity, bool withArt) {
    auto v = std::make_unique<BenchView>();
    if (withCity) v->generateBenchCity();
    if (withArt) v->benchArt();
    v->openBenchScreen(width);
    return v;
}

void BM_DrawView(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, true);
    v->settings.daytime = state.range(1) != 0 ? -1 : 0;
    v->settings.lowDetail = state.range(2) != 0 ? -1 : 0;
    v->placeBenchCab();
    for (auto _ : state) {
        v->drawView(*v->city);
        benchmark::DoNotOptimize(v->screen.pixels[0]);
    }
}
BENCHMARK(BM_DrawView)
    ->ArgNames({"width", "day", "lowDetail"})
    ->ArgsProduct({{640, 320}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawMapView(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, false);
    v->placeBenchCab();
    for (auto _ : state) {
        v->drawMapView(*v->city);
        benchmark::DoNotOptimize(v->screen.pixels[0]);
    }
}
BENCHMARK(BM_DrawMapView)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// The map from a corner of the city: most of the screen lies beyond the grid and shows as wall.
void BM_DrawMapViewAtTheCorner(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, false);
    v->placeBenchCab();
    v->cab.x = 3.0f;
    v->cab.y = 1020.0f;
    for (auto _ : state) {
        v->drawMapView(*v->city);
        benchmark::DoNotOptimize(v->screen.pixels[0]);
    }
}
BENCHMARK(BM_DrawMapViewAtTheCorner)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// The floor of what a view can cost: every view pixel is one table read and one byte written.
// Width, rows and the table live in locals, so the stores cannot make the compiler reload them.
void BM_ViewBaseline(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), false, true);
    const uint8_t* const table = v->gameContext.shadeTable.data();
    const int32_t top = v->camera.viewTop;
    const int32_t bottom = v->camera.viewBottom;
    const int32_t width = v->screen.width;
    const std::ptrdiff_t pitch = v->screen.pitch;
    uint8_t* const pixels = v->screen.pixels;
    for (auto _ : state) {
        for (int32_t r = top; r <= bottom; ++r) {
            uint8_t* row = pixels + static_cast<std::ptrdiff_t>(r) * pitch;
            for (int32_t x = 0; x < width; ++x) row[x] = table[static_cast<uint32_t>(x * 7 + r) & 4095u];
        }
        benchmark::DoNotOptimize(pixels[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ViewBaseline)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// Filling the view area with one colour: what the bytes alone cost.
void BM_ViewFill(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), false, false);
    const Screen& screen = v->screen;
    const Camera& camera = v->camera;
    uint8_t* const first = screen.pixels + static_cast<std::ptrdiff_t>(camera.viewTop) * screen.pitch;
    const size_t bytes =
        static_cast<size_t>(camera.viewBottom - camera.viewTop + 1) * static_cast<size_t>(screen.pitch);
    uint8_t colour = 0;
    for (auto _ : state) {
        std::memset(first, ++colour, bytes);
        benchmark::DoNotOptimize(first[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ViewFill)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// drawView over the pose set: the median and the worst pose beside the time for all of them.
void BM_DrawViewPoses(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, true);
    BenchView& world = *v;
    world.settings.daytime = state.range(1) != 0 ? -1 : 0;
    world.settings.lowDetail = 0;
    world.session.car.engineOn = -1;
    world.session.lightning = 0;
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(*world.city, world.angleTables);
    benchposes::measurePoses(
        state,
        poses,
        [&world](const benchposes::BenchPose& pose) { world.cab = benchposes::standingAt(pose, world.angleTables); },
        [&world] {
            world.drawView(*world.city);
            benchmark::DoNotOptimize(world.screen.pixels[0]);
        });
}
BENCHMARK(BM_DrawViewPoses)
    ->ArgNames({"width", "day"})
    ->ArgsProduct({{640, 320}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The ground alone over the pose set: each pose's walls are drawn first, untimed, so that the
// cover mask, the cell copy and the columns' spans are those drawView leaves to the ground.
void BM_FloorRowsPoses(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, true);
    BenchView& world = *v;
    const CityMap& city = *world.city;
    const Camera& camera = world.camera;
    world.settings.daytime = 0;
    world.settings.lowDetail = 0;
    world.session.car.engineOn = -1;
    world.session.lightning = 0;
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(*world.city, world.angleTables);
    std::vector<FloorSpan> spans;
    ViewWindow window;
    Pose view;
    benchposes::measurePoses(
        state,
        poses,
        [&](const benchposes::BenchPose& pose) {
            world.cab = benchposes::standingAt(pose, world.angleTables);
            world.drawView(city);
            view = viewPoseOf(world.cab, world.angleTables);
            const float fov = world.fov();
            fillViewWindowFacing(window, city, view, fov, world.angleTables);
            spans.assign(static_cast<std::size_t>(world.screen.width), FloorSpan{});
            const std::vector<Ray> rays = world.columnRays(view, fov);
            for (int32_t x = 0; x < world.screen.width; ++x) {
                Ray ray = rays[static_cast<std::size_t>(x)];
                int32_t bottom = 0;
                uint32_t hit = 0;
                do {
                    hit = *advanceRay(ray, city);
                    const float s = std::min(128.0f * camera.projectionUnit / ray.z, 1.0e9f);
                    const int32_t top =
                        roundHalfEven(static_cast<float>(camera.horizonRow) - camera.wallAboveHorizon * s);
                    bottom = roundHalfEven(static_cast<float>(top) + s);
                } while (isSeeThrough(hit));
                if (bottom + 1 < camera.viewBottom)
                    spans[static_cast<std::size_t>(x)] = floorSpan(ray, view, bottom + 1);
            }
        },
        [&] {
            drawFloorRows(
                world.viewFrame(), spans, view, window, camera, world.gameContext, world.scratch, world.frame);
            benchmark::DoNotOptimize(world.screen.pixels[0]);
        });
}
BENCHMARK(BM_FloorRowsPoses)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMillisecond);

// The frame's cell copy alone over the pose set: what taking the cells around the view costs.
void BM_ViewWindowPoses(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, false);
    BenchView& world = *v;
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(*world.city, world.angleTables);
    ViewWindow window;
    Pose view;
    benchposes::measurePoses(
        state,
        poses,
        [&](const benchposes::BenchPose& pose) {
            world.cab = benchposes::standingAt(pose, world.angleTables);
            view = viewPoseOf(world.cab, world.angleTables);
        },
        [&] {
            fillViewWindowFacing(window, *world.city, view, world.fov(), world.angleTables);
            benchmark::DoNotOptimize(window.cells.data());
        });
}
BENCHMARK(BM_ViewWindowPoses)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// The rays of every column walked over the pose set, in four or eight lanes (range 1 = 4 or 8;
// the view walks in the widest the processor has, 8 falling back to 4 where it has not) or one
// at a time over the grid (0), without drawing.
void BM_WalkColumnsPoses(benchmark::State& state) {
    const auto v = benchView(static_cast<int32_t>(state.range(0)), true, false);
    BenchView& world = *v;
    const CityMap& city = *world.city;
    const auto lanes = static_cast<int32_t>(state.range(1));
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(*world.city, world.angleTables);
    ViewWindow window;
    std::vector<Ray> rays;
    std::vector<int32_t> columns;
    ColumnHits hits;
    benchposes::measurePoses(
        state,
        poses,
        [&](const benchposes::BenchPose& pose) {
            world.cab = benchposes::standingAt(pose, world.angleTables);
            const Pose view = viewPoseOf(world.cab, world.angleTables);
            const float fov = world.fov();
            fillViewWindowFacing(window, city, view, fov, world.angleTables);
            rays = world.columnRays(view, fov);
            columns.clear();
            for (int32_t x = 0; x < world.screen.width; ++x) columns.push_back(x);
        },
        [&] {
            if (lanes != 0) {
                walkColumnsInLanes(lanes, rays, columns, city, window, hits);
                benchmark::DoNotOptimize(hits.hits.data());
                return;
            }
            for (const Ray& start : rays) {
                Ray ray = start;
                while (isSeeThrough(*advanceRay(ray, city))) {}
                benchmark::DoNotOptimize(ray.z);
            }
        });
}
BENCHMARK(BM_WalkColumnsPoses)
    ->ArgNames({"width", "lanes"})
    ->ArgsProduct({{640, 320}, {0, 4, 8}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
