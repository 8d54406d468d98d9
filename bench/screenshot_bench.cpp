// A screenshot during a drive: what the game thread pays (copying the shown picture and taking
// a name) against what the writer thread does later (compressing and writing the PNG).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/devices/screenshot.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

// A page with every colour in use, like a frame of the city.
void showBusyPage(int32_t width, int32_t height) {
    if (width == 320) setVgaMode320x200();
    else setGraphicsMode(width, height);
    Image& page = *screenImage();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) page.pixels[y * page.pitch + x] = static_cast<uint8_t>(x * 7 + y * 13);
    }
    for (int32_t i = 0; i < 256; ++i) setHardwarePalette(i, i, 255 - i, (i * 3) & 255);
}

class ShotFolder {
public:
    ShotFolder() : previous_(std::filesystem::current_path()) {
        folder_ = std::filesystem::temp_directory_path() / ("cabrolix-shot-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    ~ShotFolder() {
        finishScreenshots();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path previous_, folder_;
};

// The game thread's cost of one screenshot; the writing goes on behind it.
void BM_ScreenshotOnTheGameThread(benchmark::State& state) {
    headless::reset();
    ShotFolder folder;
    showBusyPage(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveScreenshot());
        state.PauseTiming();
        finishScreenshots(); // one at a time, as a player takes them
        state.ResumeTiming();
    }
    headless::reset();
}
BENCHMARK(BM_ScreenshotOnTheGameThread)->Args({320, 200})->Args({640, 480})->Unit(benchmark::kMillisecond);

// The whole file, copy to disk, as the writer thread makes it.
void BM_ScreenshotWrittenWhole(benchmark::State& state) {
    headless::reset();
    ShotFolder folder;
    showBusyPage(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        saveScreenshot();
        finishScreenshots();
    }
    headless::reset();
}
BENCHMARK(BM_ScreenshotWrittenWhole)->Args({320, 200})->Args({640, 480})->Unit(benchmark::kMillisecond);

} // namespace
