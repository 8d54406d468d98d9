// Presenting one frame: the way the real program does (the compare with the shown page, the copy
// of what changed, the conversion and the renderer it picks, into a hidden window on whatever
// display is there; skipped without one), SDL's window surface beside the X server's shared
// memory on X11, and through the headless backend.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/scaled_page.h"
#include "platform/devices/vga.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/sdl/texture_path.h"

namespace {

// A page with every colour in use, and a palette where every entry differs.
void fillFrame(Image& image, std::array<uint8_t, 768>& palette) {
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x)
            image.pixels[y * image.pitch + x] = static_cast<uint8_t>(x * 7 + y * 13);
    }
    for (size_t i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<uint8_t>(i);
        palette[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        palette[i * 3 + 2] = static_cast<uint8_t>(i * 3);
    }
}

// One present of the real path into a hidden window, as the game presents: range(2) is what
// changes between frames (see BM_PresentRealPath), range(3) the way on X11 with SDL's software
// renderer, 0 SDL's window surface (an update ends with a round trip to the server) and 1 the
// server's shared memory put by us.
struct RealPresent {
    explicit RealPresent(benchmark::State& state)
        : width(static_cast<int32_t>(state.range(0))), height(static_cast<int32_t>(state.range(1))),
          every(state.range(2) == 2 ? 2 : 1), changing(state.range(2) != 0),
          // 320x200 is shown at 4:3, as the game shows it.
          aspectHeight(height == 200 ? 240 : height) {
        // No vsync: the benchmark measures the work, not the wait for the display.
        path = openTexturePath("bench", 640, 480, false, false);
        if (path == nullptr) return;
        setX11Presenting(*path, state.range(3) != 0);
        page = createImage(width, height);
        fillFrame(*page, palette);
        presentPageIfChanged(*path, *page, palette, width, aspectHeight);
    }
    ~RealPresent() {
        if (page != nullptr) destroyImage(page);
        closeTexturePath(path);
    }
    void presentNext() {
        if (changing) {
            for (int32_t y = 0; y < height; y += every) {
                for (int32_t x = y & 15; x < width; x += 16 * every) page->pixels[y * page->pitch + x] += 1;
            }
        }
        presentPageIfChanged(*path, *page, palette, width, aspectHeight);
    }
    std::string label() const {
        std::string name = texturePathRendererName(*path);
        return texturePathPresentsThroughX11(*path) ? name + ", X11 shared memory" : name;
    }
    const int32_t width;
    const int32_t height;
    const int32_t every;
    const bool changing;
    const int32_t aspectHeight;
    TexturePath* path = nullptr;
    Image* page = nullptr;
    std::array<uint8_t, 768> palette{};
};

// range(2): 1 when every row of the page changes between frames, all along; 2 when every second
// row does, in every second run of 16 pixels (what stays between what changes, as a still sky
// or the dashboard around its needles does in a drive); 0 when the same picture is presented
// again (an idle menu). Presents follow each other at once, so on X11 each one waits for the
// server to have read the one before.
void BM_PresentRealPath(benchmark::State& state) {
    RealPresent present(state);
    if (present.path == nullptr) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    for (auto _ : state) present.presentNext();
    state.SetLabel(present.label());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentRealPath)
    ->ArgNames({"width", "height", "changing", "x11"})
    ->Args({320, 200, 1, 0})
    ->Args({320, 200, 1, 1})
    ->Args({640, 480, 1, 0})
    ->Args({640, 480, 1, 1})
    ->Args({640, 480, 2, 0})
    ->Args({640, 480, 2, 1})
    ->Args({640, 480, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// Presents a frame period apart, as in a drive, with the time between them left out: the CPU
// column is what one present costs the game (the server has long read the frame before), the
// time column adds what the present waits for.
void BM_PresentRealPathPaced(benchmark::State& state) {
    RealPresent present(state);
    if (present.path == nullptr) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        state.ResumeTiming();
        present.presentNext();
    }
    state.SetLabel(present.label());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentRealPathPaced)
    ->ArgNames({"width", "height", "changing", "x11"})
    ->Args({320, 200, 1, 0})
    ->Args({320, 200, 1, 1})
    ->Args({640, 480, 1, 0})
    ->Args({640, 480, 1, 1})
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);

// The page drawn into a window's pixels as the software renderer would scale it, without a
// display: range(0..3) are the page's width and height and the window's; 320x200 is at 4:3.
void BM_ScalePageRows(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t height = static_cast<int32_t>(state.range(1));
    const int32_t windowWidth = static_cast<int32_t>(state.range(2));
    const int32_t windowHeight = static_cast<int32_t>(state.range(3));
    Image* page = createImage(width, height);
    std::array<uint8_t, 768> palette{};
    fillFrame(*page, palette);
    std::array<uint32_t, 256> lookup{};
    for (size_t i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010305);
    const Placement place = letterbox(windowWidth, windowHeight, width, height == 200 ? 240 : height);
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight));
    for (auto _ : state) {
        scalePageRows(*page, lookup, place, window.data(), windowWidth, 0, height - 1);
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations());
    destroyImage(page);
}
BENCHMARK(BM_ScalePageRows)
    ->ArgNames({"width", "height", "windowWidth", "windowHeight"})
    ->Args({320, 200, 640, 480})
    ->Args({640, 480, 640, 480})
    ->Args({320, 200, 1920, 1080})
    ->Args({640, 480, 1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_PresentHeadless(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    headless::reset();
    Image* back = createImage(width, height);
    std::array<uint8_t, 768> palette{};
    fillFrame(*back, palette);
    for (int32_t i = 0; i < 256; ++i) setHardwarePalette(i, palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
    if (width == 320 && height == 200) {
        // The 320x200 screen is presented by a copy into the VGA window.
        setVgaMode320x200();
        for (auto _ : state) {
            copyToLinear(kVgaWindowBase, reinterpret_cast<const uint32_t*>(back->pixels), 16000);
            back->pixels[0] = static_cast<uint8_t>(back->pixels[0] + 1);
        }
    } else {
        setGraphicsMode(width, height);
        for (auto _ : state) {
            putImage(*screenImage(), *back, 0, 0, PutMode::Solid);
            back->pixels[0] = static_cast<uint8_t>(back->pixels[0] + 1);
        }
    }
    state.SetItemsProcessed(state.iterations());
    destroyImage(back);
    headless::reset();
}
BENCHMARK(BM_PresentHeadless)->Args({320, 200})->Args({640, 480})->Unit(benchmark::kMicrosecond);

} // namespace
