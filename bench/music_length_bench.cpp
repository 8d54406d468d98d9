// Music lengths at start-up: the time to read the length of one Ogg track from disk, for a
// small track and for one of 1.5 GiB (a sparse file, so the bench needs no space), which must
// cost the same: only the first page and the last stretch of the file are read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/devices/audio_file_length.h"

namespace {

std::vector<uint8_t> oggPage(uint64_t granule, std::vector<uint8_t> packet) {
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<uint8_t>(granule >> (8 * i)));
    page.resize(26, 0);
    page.push_back(1);
    page.push_back(static_cast<uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

// A Vorbis track of the given size: identification page, a hole, and a last page at 10 minutes.
std::string makeTrack(uint64_t size) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("cabrolix_bench_track_" + std::to_string(::getpid()) + "_" + std::to_string(size) + ".ogg"))
            .string();
    const std::vector<uint8_t> first = oggPage(0, {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x80, 0xBB, 0,
                                                   0, 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0,    0,    1});
    const std::vector<uint8_t> last = oggPage(48000ull * 600, std::vector<uint8_t>(200, 0x55));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
    std::filesystem::resize_file(path, size);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(size - last.size()));
    out.write(reinterpret_cast<const char*>(last.data()), static_cast<std::streamsize>(last.size()));
    return path;
}

void oggTrackLength(benchmark::State& state) {
    const std::string path = makeTrack(static_cast<uint64_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(audioFileSeconds(path));
    std::filesystem::remove(path);
}
BENCHMARK(oggTrackLength)->Arg(2 << 20)->Arg(1536ll << 20)->Unit(benchmark::kMicrosecond);

} // namespace
