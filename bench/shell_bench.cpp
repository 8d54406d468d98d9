// The shared arithmetic every moving thing goes through, and one presented frame per mode.
#include <benchmark/benchmark.h>
#include "platform/graphics.h"
#include "render/palette_table.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/pose.h"
#include "core/random_table.h"

namespace {
void BM_TurnAndAdvance(benchmark::State& state) {
    AngleTables angles;
    buildAngleTables(angles);
    Pose pose;
    pose.zRate = 1.0f;
    turn(pose, 0.0f, angles);
    for (auto _ : state) {
        turn(pose, 0.7f, angles);
        advance(pose, 0.01f, angles);
        benchmark::DoNotOptimize(pose);
    }
}
BENCHMARK(BM_TurnAndAdvance);

void BM_BuildAngleTables(benchmark::State& state) {
    AngleTables angles;
    for (auto _ : state) {
        buildAngleTables(angles);
        benchmark::DoNotOptimize(angles.cosine.data());
    }
}
BENCHMARK(BM_BuildAngleTables);

void BM_RandomDrawAndStir(benchmark::State& state) {
    RandomTable randomTable;
    GeneralRandom general;
    seed(randomTable, general, 1.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(next(randomTable));
        stir(randomTable);
    }
}
BENCHMARK(BM_RandomDrawAndStir);

// The game's presentFrame for 320x200 (the VGA-window copy) and 640x480 (a solid put).
void BM_PresentFrame(benchmark::State& state) {
    int32_t mode = static_cast<int32_t>(state.range(0));
    Screen screen;
    screen.width = mode == 3 ? 320 : 640;
    screen.height = mode == 3 ? 200 : 480;
    setupScreen(screen, mode);
    for (int32_t i = 0; i < screen.width * screen.height; ++i) screen.pixels[i] = static_cast<uint8_t>(i);
    for (auto _ : state) presentFrame(screen);
    state.SetBytesProcessed(state.iterations() * screen.width * screen.height);
    destroyImage(screen.backBuffer);
    screen.backBuffer = nullptr;
}
BENCHMARK(BM_PresentFrame)->Arg(3)->Arg(4);

// The game palette through the gamma curve, as the screen's set-up leaves the record.
void BM_ApplyGamma(benchmark::State& state) {
    Screen screen;
    for (int32_t i = 0; i < 256; ++i) {
        setPaletteEntry(screen, i, gamePalette[i].red, gamePalette[i].green, gamePalette[i].blue);
    }
    for (auto _ : state) applyGamma(screen, 0.8f);
}
BENCHMARK(BM_ApplyGamma);
} // namespace
