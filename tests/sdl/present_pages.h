// Pages, palettes and the check of a window's pixels shared by the present path's tests.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/virtual/virtual_window.h"

// A page size and the display aspect it is shown at.
struct PageCase {
    int32_t pageWidth, pageHeight, aspectWidth, aspectHeight;
};
// Pictures as wide as the page and twice as wide are drawn their own ways: the 320 pages in a
// 640 wide window, the 640 page in 1280x960, and a page whose width is no multiple of four or
// eight in 318x200 and 636x400.
inline constexpr PageCase kPresentPages[] = {
    {320, 200, 320, 240}, {640, 480, 640, 480}, {320, 200, 320, 200}, {318, 200, 318, 200}};
// Window sizes one to one, whole multiples, letterboxed either way, odd and smaller than the page.
inline constexpr int32_t kPresentWindows[][2] = {{640, 480},
                                                 {800, 600},
                                                 {1024, 768},
                                                 {1280, 720},
                                                 {1280, 960},
                                                 {318, 200},
                                                 {636, 400},
                                                 {700, 500},
                                                 {641, 481},
                                                 {320, 240},
                                                 {1366, 768},
                                                 {333, 777}};

// A page whose every pixel differs from its neighbours.
struct TestPage {
    explicit TestPage(int32_t w, int32_t h) : storage(static_cast<size_t>(w) * static_cast<size_t>(h)) {
        image.width = w;
        image.height = h;
        image.pitch = w;
        image.pixels = storage.data();
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x)
                storage[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(x * 7 + y * 3);
        }
    }
    TestPage(const TestPage& other) : storage(other.storage), image(other.image) { image.pixels = storage.data(); }
    TestPage& operator=(const TestPage&) = delete;
    uint8_t& at(int32_t x, int32_t y) { return storage[static_cast<size_t>(y * image.width + x)]; }
    std::vector<uint8_t> storage;
    Image image{};
};

// Every entry differs, and a shift gives another palette.
inline std::array<uint8_t, 768> rampPalette(int32_t shift) {
    std::array<uint8_t, 768> palette{};
    for (int32_t i = 0; i < 256; ++i) {
        palette[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(i + shift);
        palette[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(255 - i);
        palette[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>(i * 5 + shift);
    }
    return palette;
}

// How many window pixels differ from the page seen through the palette at `scale` to one; -1
// when the window is not that size.
inline int32_t wrongPixels(const WindowPixels& shown, const TestPage& page, const std::array<uint8_t, 768>& palette,
                           int32_t scale) {
    if (shown.width != page.image.width * scale || shown.height != page.image.height * scale) return -1;
    int32_t wrong = 0;
    for (int32_t y = 0; y < shown.height; ++y) {
        for (int32_t x = 0; x < shown.width; ++x) {
            const size_t index = page.storage[static_cast<size_t>((y / scale) * page.image.width + x / scale)];
            const uint32_t expected = static_cast<uint32_t>(palette[index * 3]) << 16 |
                                      static_cast<uint32_t>(palette[index * 3 + 1]) << 8 | palette[index * 3 + 2];
            if (shown.rgb[static_cast<size_t>(y * shown.width + x)] != expected) ++wrong;
        }
    }
    return wrong;
}

// How many pixels of two pictures of the same size differ; -1 when the sizes differ.
inline int64_t differingPixels(const WindowPixels& a, const WindowPixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return -1;
    int64_t differing = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) differing += a.rgb[i] != b.rgb[i] ? 1 : 0;
    return differing;
}
