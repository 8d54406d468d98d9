// The screen record, the gamma curve into the hardware palette, and frame presentation.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/devices/vga.h"
#include "platform/headless/headless.h"
#include "render/palette_table.h"
#include "render/present.h"
#include "render/screen.h"

namespace {
// Follows a picture from opening a mode to the display: setupScreen fills a Screen record,
// applyGamma carries its palette to the hardware, and presentFrame shows its back buffer. The
// fixture holds one Screen, which open() sizes and sets up; tests then alter the record and read
// the outcome from hardwarePalette() or the headless machine's last frame. That machine is shared
// by the whole process, so it is reset around each test. A test that opens a second mode must
// first destroy the back buffer and clear the pointer, or TearDown could destroy it twice.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override {
        // Some tests open no screen, and others have already destroyed theirs and cleared the
        // pointer.
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        headless::reset();
    }
    // The size has to be in the record before setupScreen, which makes the back buffer that large.
    // Mode 3 gets 320x200 and any other mode 640x480.
    void open(int32_t mode) {
        screen.width = mode == 3 ? 320 : 640;
        screen.height = mode == 3 ? 200 : 480;
        setupScreen(screen, mode);
    }
    static std::array<uint8_t, 3> hardware(int32_t index) {
        const auto& palette = hardwarePalette();
        // The palette is a flat run of three bytes per entry, so entry 3 sits at bytes 9 to 11.
        return {palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]};
    }
    void fillPattern() {
        for (int32_t y = 0; y < screen.height; ++y) {
            for (int32_t x = 0; x < screen.width; ++x) {
                // Neighbours differ by 7 across and 3 down, so a picture shifted by one pixel or
                // one row would not match. The cast wraps: x = 40 in row 0 gives 280, stored as
                // 24.
                screen.pixels[y * screen.pitch + x] = static_cast<uint8_t>(x * 7 + y * 3);
            }
        }
    }
    std::vector<uint8_t> backBufferPixels() const {
        std::vector<uint8_t> pixels;
        for (int32_t y = 0; y < screen.height; ++y) {
            // Rows start pitch bytes apart but only width bytes are taken, which gives the tightly
            // packed layout a presented frame has.
            pixels.insert(
                pixels.end(), screen.pixels + y * screen.pitch, screen.pixels + y * screen.pitch + screen.width);
        }
        return pixels;
    }
    Screen screen; // this test's record, opened by open()
};

TEST_F(ScreenTest, SetUpOpensTheModeFillsThePaletteRecordAndAClearBackBuffer) {
    for (int32_t mode : {3, 4}) {
        open(mode);
        EXPECT_EQ(currentScreenMode(), mode == 3 ? ScreenMode::Vga320x200 : ScreenMode::Graphics);
        ASSERT_NE(screen.backBuffer, nullptr);
        EXPECT_EQ(screen.backBuffer->width, screen.width);
        EXPECT_EQ(screen.backBuffer->height, screen.height);
        EXPECT_EQ(screen.pixels, screen.backBuffer->pixels);
        EXPECT_EQ(screen.pitch, screen.width);
        EXPECT_EQ(screen.bytesPerPixel, 1);
        EXPECT_EQ(screen.mode, mode);
        for (int32_t i = 0; i < 256; ++i) {
            int32_t r, g, b;
            getPaletteEntry(screen, i, r, g, b);
            EXPECT_EQ(r, gamePalette[i].red);
            EXPECT_EQ(g, gamePalette[i].green);
            EXPECT_EQ(b, gamePalette[i].blue);
        }
        std::vector<uint8_t> pixels = backBufferPixels();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), screen.width * screen.height);
        destroyImage(screen.backBuffer);
        // Cleared so that TearDown does not destroy the last buffer a second time.
        screen.backBuffer = nullptr;
    }
}

TEST_F(ScreenTest, AnUnsupportedModeSaysSoAndEndsTheProgram) {
    screen.width = 800;
    screen.height = 600;
    try {
        // On the headless machine the end of the program arrives as a ProgramExit exception, so
        // reaching the next line means the mode was accepted.
        setupScreen(screen, 5);
        FAIL() << "setupScreen(5) returned";
    } catch (const headless::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(headless::rowText(1).substr(0, 27), "Unsupported rendering mode ");
    EXPECT_EQ(screen.backBuffer, nullptr);
}

TEST_F(ScreenTest, ColourNumbersAreTheLowEightBits) {
    // 513 is 2 * 256 + 1 and leaves 1; -1 has all its low bits set and leaves 255.
    const std::pair<int32_t, uint8_t> cases[] = {{0, 0}, {255, 255}, {256, 0}, {513, 1}, {-1, 255}};
    for (auto [n, colour] : cases) EXPECT_EQ(colourNumber(n), colour) << n;
}

TEST_F(ScreenTest, PaletteEntriesOutsideTheTableAreIgnored) {
    open(3);
    setPaletteEntry(screen, 256, 1, 2, 3);
    setPaletteEntry(screen, -1, 1, 2, 3);
    setPaletteEntry(screen, 7, 10, 20, 30);
    int32_t r, g, b;
    getPaletteEntry(screen, 7, r, g, b);
    // Packs the three parts into one number: 10, 20 and 30 read as 102030, so swapped parts would
    // show.
    EXPECT_EQ(r * 10000 + g * 100 + b, 102030);
    getPaletteEntry(screen, 300, r, g, b);
    EXPECT_EQ(r + g + b, 0);
    // Index -1 cut to eight bits would be 255, so a black entry 255 shows that the earlier write
    // did not wrap round.
    getPaletteEntry(screen, 255, r, g, b);
    EXPECT_EQ(r + g + b, 0);
}

TEST_F(ScreenTest, GammaOneCopiesTheRecordAndEntryZeroIsAlwaysBlack) {
    open(3);
    for (float gamma : {1.0f, 0.6f, 1.2f}) {
        applyGamma(screen, gamma);
        EXPECT_EQ(hardware(0), (std::array<uint8_t, 3>{0, 0, 0})) << gamma;
    }
    applyGamma(screen, 1.0f);
    EXPECT_EQ(hardware(1), (std::array<uint8_t, 3>{252, 252, 252}));
    EXPECT_EQ(hardware(3), (std::array<uint8_t, 3>{214, 178, 54}));
    // Starts at 1 because entry 0 follows its own rule, checked above.
    for (int32_t i = 1; i < 256; ++i) {
        EXPECT_EQ(hardware(i), (std::array<uint8_t, 3>{gamePalette[i].red, gamePalette[i].green, gamePalette[i].blue}))
            << i;
    }
}

TEST_F(ScreenTest, GammaBrightensBelowOneAndDarkensAboveWithoutLeavingTheRange) {
    open(3);
    setPaletteEntry(screen, 5, 255, 128, 0);
    struct Case {
        float gamma;
        std::array<uint8_t, 3> shown;
    };
    // Only the middle value moves, 128 up to 169 or down to 111; 0 and 255 are fixed ends of the
    // curve.
    const Case cases[] = {
        {0.6f, {255, 169, 0}}, // 255 stays 255, not 256
        {1.2f, {255, 111, 0}},
        {1.0f, {255, 128, 0}},
    };
    for (const Case& c : cases) {
        applyGamma(screen, c.gamma);
        EXPECT_EQ(hardware(5), c.shown) << c.gamma;
    }
}

TEST_F(ScreenTest, AGammaThatWouldLeaveTheRangeIsTakenAsOne) {
    open(3);
    applyGamma(screen, 1.0f);
    std::array<uint8_t, 768> atOne = hardwarePalette();
    const float unusable[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              0.0f,
                              -1.0f,
                              0.3f};
    for (float gamma : unusable) {
        // Moves the hardware palette away from the gamma 1 values first. Otherwise a call that
        // ignored the bad gamma and wrote nothing would pass too.
        applyGamma(screen, 0.8f);
        ASSERT_NE(hardwarePalette(), atOne);
        applyGamma(screen, gamma);
        EXPECT_EQ(hardwarePalette(), atOne) << gamma;
    }
}

TEST_F(ScreenTest, PresentingShowsTheWholeBackBufferInBothModesAndTwiceTheSame) {
    for (int32_t mode : {3, 4}) {
        // Restarts the present count, so that the 2 expected below holds for both modes.
        headless::reset();
        open(mode);
        fillPattern();
        presentFrame(screen);
        headless::Frame first = headless::lastFrame();
        EXPECT_EQ(first.width, screen.width);
        EXPECT_EQ(first.height, screen.height);
        EXPECT_EQ(first.pixels, backBufferPixels()) << "mode " << mode;
        presentFrame(screen);
        EXPECT_EQ(headless::presentCount(), 2u);
        EXPECT_EQ(headless::lastFrame().pixels, first.pixels);
        destroyImage(screen.backBuffer);
        screen.backBuffer = nullptr;
    }
}

TEST_F(ScreenTest, PresentingAnUnknownModeDoesNothing) {
    open(3);
    fillPattern();
    // Only the mode number is changed; buffer and size stay valid, so the missing frame is due to
    // the mode alone.
    screen.mode = 5;
    presentFrame(screen);
    EXPECT_EQ(headless::presentCount(), 0u);
}
} // namespace
