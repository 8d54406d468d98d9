// The shared arithmetic every moving thing goes through, and one presented frame per mode.
#include <benchmark/benchmark.h>
#include "platform/graphics.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/pose.h"
#include "core/random_table.h"

namespace {
void BM_TurnAndAdvance(benchmark::State& state) {
    buildAngleTables(angleTables);
    Pose pose;
    pose.zRate = 1.0f;
    turn(pose, 0.0f, angleTables);
    for (auto _ : state) {
        turn(pose, 0.7f, angleTables);
        advance(pose, 0.01f, angleTables);
        benchmark::DoNotOptimize(pose);
    }
}
BENCHMARK(BM_TurnAndAdvance);

void BM_BuildAngleTables(benchmark::State& state) {
    for (auto _ : state) {
        buildAngleTables(angleTables);
        benchmark::DoNotOptimize(angleTables.cosine.data());
    }
}
BENCHMARK(BM_BuildAngleTables);

void BM_RandomDrawAndStir(benchmark::State& state) {
    seed(randomTable, generalRandomSource, 1.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(next(randomTable));
        stir(randomTable);
    }
}
BENCHMARK(BM_RandomDrawAndStir);

// The game's presentFrame for 320x200 (the VGA-window copy) and 640x480 (a solid put).
void BM_PresentFrame(benchmark::State& state) {
    int32_t mode = static_cast<int32_t>(state.range(0));
    screen.width = mode == 3 ? 320 : 640;
    screen.height = mode == 3 ? 200 : 480;
    setupScreen(mode);
    for (int32_t i = 0; i < screen.width * screen.height; ++i) screen.pixels[i] = static_cast<uint8_t>(i);
    for (auto _ : state) presentFrame(screen);
    state.SetBytesProcessed(state.iterations() * screen.width * screen.height);
    destroyImage(screen.backBuffer);
    screen.backBuffer = nullptr;
}
BENCHMARK(BM_PresentFrame)->Arg(3)->Arg(4);

void BM_ApplyGamma(benchmark::State& state) {
    for (auto _ : state) applyGamma(0.8f);
}
BENCHMARK(BM_ApplyGamma);
} // namespace
