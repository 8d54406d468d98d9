// The present path on a real X server, read back from the server: frames put through the server's
// shared memory leave on the window exactly what SDL's window surface leaves there, through
// resizes, a hidden window, whole multiples, the text console and a server that never answers.
// tests/sdl/run_x11_present_test.sh runs these on Xvfb with and without MIT-SHM, in another IPC
// namespace and over TCP, and says in CABROLIX_TEST_X11_WAY which way each server must get;
// without an X display they are skipped.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/texture_path.h"
#include "platform/sdl/virtual/virtual_window.h"
#include "sdl/present_pages.h"

namespace {

class PresentX11 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver == nullptr || std::strcmp(driver, "x11") != 0 || std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (tests/sdl/run_x11_present_test.sh starts one)";
        path = openTexturePath("present x11 test", 640, 480, true, false);
        ASSERT_NE(path, nullptr);
        if (std::strcmp(texturePathRendererName(*path), "software") != 0) GTEST_SKIP() << "not the software renderer";
        const char* way = std::getenv("CABROLIX_TEST_X11_WAY");
        if (way != nullptr) {
            const bool shared = std::string(way) == "shared-memory";
            ASSERT_EQ(texturePathPresentsThroughX11(*path), shared) << "this server should get " << way;
        }
    }
    void TearDown() override { closeTexturePath(path); }
    TexturePath* path = nullptr;
};

} // namespace

// The same frames through both ways at every window size, read back from the server: the whole
// picture, two bands of it changed, single pixels changed, and every frame on a resized window
// before anyone told the path.
TEST_F(PresentX11, SharedMemoryLeavesWhatSdlsWindowSurfaceLeaves) {
    const std::array<uint8_t, 768> palette = rampPalette(3);
    const bool shared = texturePathPresentsThroughX11(*path);
    for (const PageCase& each : kPresentPages) {
        for (const auto& window : kPresentWindows) {
            SCOPED_TRACE(testing::Message()
                         << each.pageWidth << "x" << each.pageHeight << " in " << window[0] << "x" << window[1]);
            const char* const steps[] = {"whole picture", "after two bands changed", "after a few pixels changed"};
            WindowPixels byWay[2][3];
            for (int32_t way = 0; way < 2; ++way) {
                TestPage page(each.pageWidth, each.pageHeight);
                setX11Presenting(*path, way == 1);
                resizeWindow(*path, window[0], window[1]);
                ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, each.aspectWidth, each.aspectHeight));
                byWay[way][0] = readDisplayedPixels(*path);
                for (int32_t y = 50; y < 125; ++y) {
                    if (y >= 57 && y < 120) continue;
                    std::memset(&page.at(0, y), 5, static_cast<size_t>(each.pageWidth));
                }
                ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, each.aspectWidth, each.aspectHeight));
                byWay[way][1] = readDisplayedPixels(*path);
                page.at(0, 10) += 1;
                page.at(each.pageWidth - 1, 10) += 1;
                page.at(each.pageWidth / 2, 11) += 1;
                page.at(17, 140) += 1;
                page.at(each.pageWidth - 20, 141) += 1;
                ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, each.aspectWidth, each.aspectHeight));
                byWay[way][2] = readDisplayedPixels(*path);
                EXPECT_EQ(texturePathPresentsThroughX11(*path), way == 1 && shared);
            }
            for (int32_t step = 0; step < 3; ++step) {
                ASSERT_EQ(byWay[0][step].width, window[0]) << steps[step];
                EXPECT_EQ(differingPixels(byWay[1][step], byWay[0][step]), 0) << steps[step];
            }
        }
    }
}

// The window resized between two frames, hidden and shown again, drawn by SDL's renderer in
// whole multiples and as the text console in between: every frame after those is whole on the
// window, which a frame drawing only its changed rows over an image or surface holding an older
// picture would not be.
TEST_F(PresentX11, EveryFrameIsWholeAfterAResizeAHiddenWindowAndSdlsOwnDrawing) {
    TestPage page(640, 480);
    const std::array<uint8_t, 768> palette = rampPalette(0);
    const bool shared = texturePathPresentsThroughX11(*path);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, 1), 0);
    const auto changeBand = [&](int32_t first, uint8_t value) {
        for (int32_t y = first; y < first + 12; ++y) std::memset(&page.at(0, y), value, 640);
    };
    struct Step {
        const char* what;
        int32_t scale;
        void (*before)(TexturePath&);
    };
    const Step steps[] = {
        {"grown to twice the size", 2, [](TexturePath& p) { resizeWindow(p, 1280, 960); }},
        {"whole multiples through SDL's renderer", 2, [](TexturePath& p) { setIntegerScaling(p, true); }},
        {"the text console in between",
         2,
         [](TexturePath& p) {
             presentConsole(p);
             forgetShownPage(p);
         }},
        {"straight into the window again", 2, [](TexturePath& p) { setIntegerScaling(p, false); }},
        {"back to one to one", 1, [](TexturePath& p) { resizeWindow(p, 640, 480); }},
        {"hidden, then shown and exposed",
         1,
         [](TexturePath& p) {
             showWindow(p, false);
             TestPage other(640, 480);
             std::memset(other.storage.data(), 9, other.storage.size());
             presentPageIfChanged(p, other.image, rampPalette(0), 640, 480);
             showWindow(p, true);
             forgetShownPage(p);
         }},
    };
    uint8_t value = 40;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before(*path);
        changeBand(100 + value, value);
        ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
        EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, step.scale), 0);
        // Two bands far apart change: only their rows are drawn, but the rows between them go
        // to the window too, as they stand in the image.
        changeBand(20, static_cast<uint8_t>(value + 1));
        changeBand(440, static_cast<uint8_t>(value + 2));
        ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
        EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, step.scale), 0);
        EXPECT_EQ(texturePathPresentsThroughX11(*path), shared);
        value = static_cast<uint8_t>(value + 20);
    }
}

// A server that never says it has read a frame holds the game up once, for a quarter of a second,
// and the frames go on through SDL's window surface, whole, from that frame on.
TEST_F(PresentX11, ALostWordFromTheServerCostsOneFrameAndSdlsWayTakesOver) {
    TestPage page(640, 480);
    const std::array<uint8_t, 768> palette = rampPalette(7);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, 1), 0);
    if (!loseNextPresentCompletion(*path)) GTEST_SKIP() << "this server does not get the shared-memory way";
    const auto changeBand = [&](int32_t first, uint8_t value) {
        for (int32_t y = first; y < first + 20; ++y) std::memset(&page.at(0, y), value, 640);
    };
    // Put without a word back; the next frame waits for it in vain and goes SDL's way, and so
    // does the one after, which draws only its changed rows over what SDL's surface holds.
    changeBand(60, 30);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    changeBand(200, 31);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_FALSE(texturePathPresentsThroughX11(*path));
    EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, 1), 0);
    changeBand(400, 32);
    ASSERT_TRUE(presentPageIfChanged(*path, page.image, palette, 640, 480));
    EXPECT_EQ(wrongPixels(readDisplayedPixels(*path), page, palette, 1), 0);
}
