// Generating a whole city: the ground pass over every cell, the blocks and the highway.
#include <benchmark/benchmark.h>

#include <memory>
#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/random_table.h"

namespace {

void BM_GenerateCity(benchmark::State& state) {
    AngleTables angles;
    buildAngleTables(angles);
    RandomTable randomTable;
    GeneralRandom general;
    seed(randomTable, general, 2026.0);
    auto city = std::make_unique<CityMap>();
    for (auto _ : state) {
        randomTable.cursor = 0;
        generateCity(*city, randomTable, angles);
        benchmark::DoNotOptimize(city->cells.data());
    }
}
BENCHMARK(BM_GenerateCity)->Unit(benchmark::kMillisecond);

} // namespace
