// Presenting one frame: through the desktop's texture path (on SDL's dummy video driver) and
// through the headless backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/devices/vga.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/sdl/texture_path.h"

namespace {

// A page with every colour in use, and a palette where every entry differs.
void fillFrame(Image& image, std::array<uint8_t, 768>& palette) {
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) image.pixels[y * image.pitch + x] = static_cast<uint8_t>(x * 7 + y * 13);
    }
    for (size_t i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<uint8_t>(i);
        palette[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        palette[i * 3 + 2] = static_cast<uint8_t>(i * 3);
    }
}

void BM_PresentSdlTexture(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TexturePath* path = openTexturePath("bench", 640, 480, false, false);
    if (path == nullptr) {
        state.SkipWithError("SDL video could not start");
        return;
    }
    Image* page = createImage(width, height);
    std::array<uint8_t, 768> palette{};
    fillFrame(*page, palette);
    // 320x200 is shown at 4:3, as the game shows it.
    int32_t aspectHeight = height == 200 ? 240 : height;
    for (auto _ : state) {
        presentPage(*path, *page, palette, width, aspectHeight);
        page->pixels[0] = static_cast<uint8_t>(page->pixels[0] + 1);
    }
    state.SetItemsProcessed(state.iterations());
    destroyImage(page);
    closeTexturePath(path);
}
BENCHMARK(BM_PresentSdlTexture)->Args({320, 200})->Args({640, 480})->Unit(benchmark::kMicrosecond);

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
