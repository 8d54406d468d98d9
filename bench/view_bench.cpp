// The first-person view and the map view from a fixed pose in a busy part of a seeded city,
// beside a baseline pass that reads one table entry and writes one byte per view pixel.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include "city/city_generator.h"
#include "render/camera.h"
#include "render/colour_tables.h"
#include "render/game_context.h"
#include "render/map_view.h"
#include "render/screen.h"
#include "render/world_view.h"
#include "shell/angle_tables.h"
#include "shell/random_table.h"
#include "shell/session_state.h"
#include "shell/settings.h"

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

// Textures with see-through gaps in the fences and windows in the cars, a sky and mixing shades.
void benchArt()
{
    static Image sky;
    for (int32_t k = 1; k <= 25; ++k) {
        const bool fence = k == 15 || k == 16 || k == 17 || k == 21 || k == 22 || k == 23 || k == 24 || k == 25;
        for (int32_t v = 0; v < 128; ++v)
            for (int32_t u = 0; u < 128; ++u)
                gameContext.wallTextures[k - 1][v * 128 + u] =
                    fence && (u % 16) < 9 && v < 100 ? 0 : static_cast<uint8_t>(24 + (k * 9 + u / 16 * 3 + v / 8 * 5) % 200);
    }
    for (int32_t k = 1; k <= 8; ++k)
        for (int32_t v = 0; v < 42; ++v)
            for (int32_t u = 0; u < 256; ++u)
                gameContext.vehicleTextures[k - 1][v * 256 + u] =
                    v < 14 && (u % 16) > 3 && (u % 16) < 12 ? 0 : static_cast<uint8_t>(60 + (k * 17 + u / 16 * 5) % 150);
    sky.width = 640;
    sky.height = 240;
    sky.pitch = 640;
    sky.storage.assign(640 * 240, 0);
    sky.pixels = sky.storage.data();
    for (int32_t i = 0; i < 640 * 240; ++i) sky.pixels[i] = static_cast<uint8_t>(i % 241 + 1);
    gameContext.skyPanorama = &sky;
    for (int32_t p = 1; p <= 2; ++p)
        for (int32_t c = 0; c < 256; ++c)
            for (int32_t l = 0; l < 17; ++l) gameContext.shadeTable[shadeIndex(p, c, l)] = static_cast<uint8_t>((c * 5 + l * 11 + p) % 251 + 1);
    for (int32_t c = 0; c < 256; ++c) {
        gameContext.recolourTable[recolourIndex(c, 1)] = static_cast<uint8_t>(255 - c);
        gameContext.recolourTable[recolourIndex(c, 2)] = static_cast<uint8_t>((c * 3 + 1) & 255);
    }
}

void openBenchScreen(int32_t width)
{
    static Image buffer;
    const int32_t height = width == 320 ? 200 : 480;
    buffer.width = width;
    buffer.height = height;
    buffer.pitch = width;
    buffer.storage.assign(static_cast<size_t>(width) * height, 0);
    buffer.pixels = buffer.storage.data();
    screen.backBuffer = &buffer;
    screen.width = width;
    screen.height = height;
    screen.pixels = buffer.pixels;
    screen.pitch = width;
    screen.bytesPerPixel = 1;
    session.dashboardHeight = width == 320 ? 68 : 164;
    setupCamera(camera);
}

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
