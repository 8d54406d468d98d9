// The first-person view and the map view from a fixed pose in a busy part of a seeded city,
// beside a baseline pass that reads one table entry and writes one byte per view pixel.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include "city/city_generator.h"
#include "render/camera.h"
#include "render/colour_tables.h"
#include "render/game_context.h"
#include "hud/map_view.h"
#include "render/screen.h"
#include "render/world_view.h"
#include "core/angle_tables.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "view/view_fixture.h"

namespace {

CityMap& benchCity()
{
    static std::unique_ptr<CityMap> city;
    if (!city) {
        buildAngleTables();
        for (int32_t i = 0; i < 256; ++i) randomTable.entries[i] = static_cast<float>((i * 97 + 13) % 256) / 256.0f;
        randomTable.cursor = 0;
        city = std::make_unique<CityMap>();
        generateCity(*city);
    }
    return *city;
}

// The view tests' synthetic art: fences with gaps, windowed cars, a patterned sky, mixing shades.
void benchArt()
{
    viewtest::patternedArt();
    viewtest::patternedSky();
    viewtest::mixingShades();
}

void openBenchScreen(int32_t width) { viewtest::openScreen(width, width == 320 ? 200 : 480); }

// Looking down a street past a crossing, a plaza and parked cars.
void placeBenchCab()
{
    cab = Pose{};
    cab.x = 252.5f;
    cab.y = 380.5f;
    cab.angle = 450.0f;
    turn(cab, 0.0f);
    session.car.engineOn = -1;
    session.lightning = 0;
}

void BM_DrawView(benchmark::State& state)
{
    CityMap& city = benchCity();
    benchArt();
    openBenchScreen(static_cast<int32_t>(state.range(0)));
    settings.daytime = state.range(1) != 0 ? -1 : 0;
    settings.lowDetail = state.range(2) != 0 ? -1 : 0;
    placeBenchCab();
    for (auto _ : state) {
        drawView(city, camera);
        benchmark::DoNotOptimize(screen.pixels[0]);
    }
}
BENCHMARK(BM_DrawView)
    ->ArgNames({"width", "day", "lowDetail"})
    ->ArgsProduct({{640, 320}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawMapView(benchmark::State& state)
{
    CityMap& city = benchCity();
    openBenchScreen(static_cast<int32_t>(state.range(0)));
    placeBenchCab();
    for (auto _ : state) {
        drawMapView(city);
        benchmark::DoNotOptimize(screen.pixels[0]);
    }
}
BENCHMARK(BM_DrawMapView)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

// The floor of what a view can cost: every view pixel is one table read and one byte written.
void BM_ViewBaseline(benchmark::State& state)
{
    benchArt();
    openBenchScreen(static_cast<int32_t>(state.range(0)));
    const uint8_t* table = gameContext.shadeTable.data();
    for (auto _ : state) {
        for (int32_t r = camera.viewTop; r <= camera.viewBottom; ++r) {
            uint8_t* row = screen.pixels + static_cast<std::ptrdiff_t>(r) * screen.pitch;
            for (int32_t x = 0; x < screen.width; ++x) row[x] = table[static_cast<uint32_t>(x * 7 + r) & 4095u];
        }
        benchmark::DoNotOptimize(screen.pixels[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ViewBaseline)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace
