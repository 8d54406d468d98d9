// The present path on SDL's software renderer (the dummy video driver): whatever route a frame
// takes to the window, the window holds the page through its palette, scaled as asked.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/sdl/texture_path.h"
#include "platform/sdl/virtual/virtual_window.h"
#include "sdl/present_pages.h"

namespace {

class PresentPath : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        path = openTexturePath("present test", 640, 480, false, false);
        ASSERT_NE(path, nullptr);
        if (std::strcmp(texturePathRendererName(*path), "software") != 0) GTEST_SKIP() << "not the software renderer";
    }
    void TearDown() override { closeTexturePath(path); }
    TexturePath* path = nullptr;
};

} // namespace

TEST_F(PresentPath, EveryRouteLeavesTheWholePageOnTheWindow) {
    TestPage page(640, 480);
    std::array<uint8_t, 768> palette = rampPalette(0);
    // Twice the page's size: through the renderer, scaled.
    resizeWindow(*path, 1280, 960);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readWindowPixels(*path), page, palette, 2), 0);

    // A page filling the window one to one, then a band of it changed, then a new palette.
    resizeWindow(*path, 640, 480);
    forgetShownPage(*path);
    for (int32_t y = 0; y < 480; y += 2) std::memset(&page.storage[static_cast<size_t>(y * 640)], 200, 640);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readWindowPixels(*path), page, palette, 1), 0);
    for (int32_t y = 100; y < 120; ++y) std::memset(&page.storage[static_cast<size_t>(y * 640)], 9, 640);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readWindowPixels(*path), page, palette, 1), 0);
    EXPECT_FALSE(presentPageIfChanged(*path, page.image, palette, 640, 480)); // nothing new

    // The window grows again before the backend hears of it: the next changed band goes through
    // the renderer, whose texture still holds the first picture, which must not come back.
    resizeWindow(*path, 1280, 960);
    for (int32_t y = 300; y < 310; ++y) std::memset(&page.storage[static_cast<size_t>(y * 640)], 77, 640);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readWindowPixels(*path), page, palette, 2), 0);

    // One to one again with a new palette: the new window surface gets the whole page.
    resizeWindow(*path, 640, 480);
    palette = rampPalette(40);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readWindowPixels(*path), page, palette, 1), 0);

    // A smaller page with square pixels leaves bars above and below, cleared to black.
    TestPage small(320, 200);
    ASSERT_TRUE(presentPageIfChanged(*path, small.image, palette, 320, 200));
    const WindowPixels shown = readWindowPixels(*path);
    ASSERT_EQ(shown.rgb.size(), 640u * 480u);
    int32_t litBarPixels = 0;
    for (int32_t y = 0; y < 480; ++y) {
        if (y >= 40 && y < 440) continue;
        for (int32_t x = 0; x < 640; ++x) litBarPixels += shown.rgb[static_cast<size_t>(y * 640 + x)] != 0 ? 1 : 0;
    }
    EXPECT_EQ(litBarPixels, 0);
    WindowPixels middle{640, 400, {shown.rgb.begin() + 40 * 640, shown.rgb.begin() + 440 * 640}};
    EXPECT_EQ(wrongPixels(middle, small, palette, 2), 0);
}

// Straight into the window or through the renderer: the same pixels at every window size,
// for the whole picture, for two bands of it and for a few pixels.
TEST_F(PresentPath, DrawingIntoTheWindowMatchesTheRendererPixelForPixel) {
    const std::array<uint8_t, 768> palette = rampPalette(3);
    for (const PageCase& each : kPresentPages) {
        for (const auto& window : kPresentWindows) {
            SCOPED_TRACE(testing::Message()
                         << each.pageWidth << "x" << each.pageHeight << " in " << window[0] << "x" << window[1]);
            TestPage page(each.pageWidth, each.pageHeight);
            resizeWindow(*path, window[0], window[1]);
            const char* const steps[] = {"whole picture", "after two bands changed", "after a few pixels changed"};
            WindowPixels byRenderer[3];
            WindowPixels direct[3];
            for (int32_t way = 0; way < 2; ++way) {
                TestPage copy = page;
                copy.image.pixels = copy.storage.data();
                const auto pixel = [&](int32_t x, int32_t y) -> uint8_t& {
                    return copy.storage[static_cast<size_t>(y * each.pageWidth + x)];
                };
                setWindowSurfaceDrawing(*path, way == 1);
                WindowPixels* shown = way == 0 ? byRenderer : direct;
                ASSERT_TRUE(presentPageIfChanged(*path, copy.image, palette, each.aspectWidth, each.aspectHeight));
                shown[0] = readWindowPixels(*path);
                // Two bands change, and the rows between them stay as they were.
                for (int32_t y = 50; y < 125; ++y) {
                    if (y >= 57 && y < 120) continue;
                    std::memset(&pixel(0, y), 5, static_cast<size_t>(each.pageWidth));
                }
                ASSERT_TRUE(presentPageIfChanged(*path, copy.image, palette, each.aspectWidth, each.aspectHeight));
                shown[1] = readWindowPixels(*path);
                // Single pixels here and there, the first and the last of a row among them: the
                // rest of their rows stays.
                pixel(0, 10) += 1;
                pixel(each.pageWidth - 1, 10) += 1;
                pixel(each.pageWidth / 2, 11) += 1;
                pixel(17, 140) += 1;
                pixel(each.pageWidth - 20, 141) += 1;
                ASSERT_TRUE(presentPageIfChanged(*path, copy.image, palette, each.aspectWidth, each.aspectHeight));
                shown[2] = readWindowPixels(*path);
            }
            for (int32_t step = 0; step < 3; ++step) {
                ASSERT_EQ(direct[step].width, byRenderer[step].width);
                ASSERT_EQ(direct[step].height, byRenderer[step].height);
                size_t differing = 0;
                for (size_t i = 0; i < direct[step].rgb.size(); ++i)
                    differing += direct[step].rgb[i] != byRenderer[step].rgb[i];
                EXPECT_EQ(differing, 0u) << steps[step];
            }
        }
    }
    setWindowSurfaceDrawing(*path, true);
}
