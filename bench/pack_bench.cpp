// The graphics pack: unpacking the pack the build made, and building the colour tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include "render/colour_tables.h"
#include "render/graphics_pack_codec.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

// The pack beside the build's run folder: <build>/data/graphics.pak, found from this program.
std::vector<uint8_t> realPack() {
    // With the error code a failed link lookup doesn't throw. A pack that can't be opened comes
    // back as an empty vector, which the caller tests.
    std::error_code failure;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    std::ifstream in(self.parent_path() / ".." / "data" / "graphics.pak", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Shared timing loop of both unpack benchmarks. The output buffer is allocated once, outside the
// loop, and overwritten by each pass, so its allocation isn't timed.
void unpack(benchmark::State& state, const std::vector<uint8_t>& pack) {
    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    for (auto _ : state) {
        UnpackStatus status = unpackPack(pack, raw);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(raw.data());
    }
    // Throughput counts unpacked bytes, so the two packs compare over the same output whatever
    // their packed size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sheetByteCount);
    state.counters["pack_bytes"] = static_cast<double>(pack.size());
}

void BM_UnpackRealPack(benchmark::State& state) {
    std::vector<uint8_t> pack = realPack();
    if (pack.empty()) {
        state.SkipWithError("no graphics.pak beside the build");
        return;
    }
    unpack(state, pack);
}
BENCHMARK(BM_UnpackRealPack)->Unit(benchmark::kMillisecond);

// The worst case: no two neighbouring values alike, one record per two bytes.
void BM_UnpackNoisePack(benchmark::State& state) {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount));
    uint32_t seed = 1;
    for (uint8_t& pixel : sheet) {
        // The multiplication wraps at 32 bits. The top byte is taken because the low bits of such
        // a generator repeat after a few steps, the lowest simply alternating. From seed 1 the
        // first two pixels are 65 and 150.
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(seed >> 24);
    }
    // The sheet is packed before unpack starts its loop, so packing isn't timed.
    unpack(state, packSheet(sheet));
}
BENCHMARK(BM_UnpackNoisePack)->Unit(benchmark::kMillisecond);

void BM_BuildColourTables(benchmark::State& state) {
    // The palette is split into its three component arrays once, ahead of the loop, leaving only
    // the table building to be measured.
    PaletteComponents palette;
    for (int c = 0; c < 256; ++c) {
        palette.red[c] = gamePalette[c].red;
        palette.green[c] = gamePalette[c].green;
        palette.blue[c] = gamePalette[c].blue;
    }
    std::vector<uint8_t> shade(2 * 256 * shadeLevelCount);
    std::vector<uint8_t> recolour(256 * 2);
    for (auto _ : state) {
        buildColourTables(palette, shade, recolour);
        benchmark::DoNotOptimize(shade.data());
        benchmark::DoNotOptimize(recolour.data());
    }
}
BENCHMARK(BM_BuildColourTables)->Unit(benchmark::kMillisecond);

} // namespace
