// The headless backend: virtual time, scripted keys, presents and captured frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/devices/scancodes.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/machine.h"

namespace {

// Drives the headless backend through the ordinary platform calls and checks what a program would
// see of time, keys and pictures. Sleeps and whole-page copies to the screen advance the clock,
// and the clock or the number of presents releases the scripted keys, so the expected times are
// exact numbers. The backend's state is global, so the fixture resets it before each test, and
// runSession resets it again to let two runs start alike.
class Headless : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(Headless, SleepsAndPresentsMoveTheVirtualClock) {
    sleepMs(250);
    EXPECT_EQ(headless::nowNanos(), 250'000'000);
    sleepMs(0); // a yield lets one millisecond pass
    EXPECT_EQ(headless::nowNanos(), 251'000'000);
    ASSERT_TRUE(setGraphicsMode(64, 32));
    Image* full = createImage(64, 32);
    putImage(*screenImage(), *full, 0, 0, PutMode::Solid);
    // The clock stands at 251 ms before this present, which adds the default frame time of 20 ms
    // and gives 271.
    EXPECT_EQ(headless::presentCount(), 1u);
    EXPECT_EQ(headless::nowNanos(), 271'000'000);
    headless::setFrameTimeSeconds(0.005);
    putImage(*screenImage(), *full, 0, 0, PutMode::Solid);
    EXPECT_EQ(headless::nowNanos(), 276'000'000);
    // Drawing less than the whole page is not a present.
    putImage(*screenImage(), *full, 1, 0, PutMode::Solid);
    // This box covers all 64 by 32 pixels, corners included, and still leaves the count at 2:
    // copying a whole page presents, filling the same area does not.
    drawFilledBox(*screenImage(), 0, 0, 63, 31, 3);
    EXPECT_EQ(headless::presentCount(), 2u);
    destroyImage(full);
}

TEST_F(Headless, ScriptedKeysArriveAtTheirTimesAndPresents) {
    // Down at 100 ms and up 50 ms later, which is where the two waiting loops below must stop.
    headless::tapKeyAt(0.100, scan::Digit1, 0.050);
    headless::pressKeyAfterPresents(2, scan::Enter);
    int32_t waited = 0;
    while (!keyDown(scan::Digit1)) {
        sleepMs(0);
        ++waited;
    }
    EXPECT_EQ(headless::nowNanos(), 100'000'000);
    EXPECT_EQ(waited, 100);
    while (keyDown(scan::Digit1)) sleepMs(0);
    EXPECT_EQ(headless::nowNanos(), 150'000'000);
    // The text was queued when the key went down and outlives its release.
    EXPECT_EQ(readKey(), "1");

    ASSERT_TRUE(setGraphicsMode(8, 8));
    Image* full = createImage(8, 8);
    putImage(*screenImage(), *full, 0, 0, PutMode::Solid);
    EXPECT_FALSE(keyDown(scan::Enter));
    putImage(*screenImage(), *full, 0, 0, PutMode::Solid);
    EXPECT_TRUE(keyDown(scan::Enter));
    // Holds once the timed tap and the key tied to the second present have both been played.
    EXPECT_TRUE(headless::scriptDone());
    destroyImage(full);
}

TEST_F(Headless, ArrowsInScriptsAreTheGreyKeys) {
    headless::pressKey(scan::Up);
    EXPECT_EQ(readKey(), "\xFF\x48");
}

TEST_F(Headless, PollingAloneStillReachesScriptedKeys) {
    // Nothing in the loop sleeps or presents, so the polls themselves have to bring the clock to 3
    // ms; otherwise it would never end.
    headless::pressKeyAt(0.003, scan::Space);
    int64_t polls = 0;
    while (!keyDown(scan::Space)) ++polls;
    EXPECT_GT(polls, 0);
    EXPECT_EQ(headless::nowNanos(), 3'000'000);
}

TEST_F(Headless, TimeLimitStopsARunawaySession) {
    // 62 sleeps of 16 ms make 992 ms and the 63rd crosses the limit; the exception is the only way
    // out of the loop.
    headless::setTimeLimit(1.0);
    EXPECT_THROW(
        {
            for (;;) sleepMs(16);
        },
        headless::TimeLimitReached);
}

TEST_F(Headless, FramesAreCapturedWithTheirPalette) {
    headless::setFrameCapture(true);
    setVgaMode320x200();
    setHardwarePalette(1, 255, 0, 0);
    setHardwarePalette(2, 0, 0, 300); // clamped
    Image* frame = createImage(320, 200);
    drawFilledBox(*frame, 0, 0, 159, 199, 1);
    drawFilledBox(*frame, 160, 0, 319, 199, 2);
    putImage(*screenImage(), *frame, 0, 0, PutMode::Solid);
    // Entry 1 turns green after the first present. The first frame must still come out red, so a
    // frame has to keep the palette of its own moment.
    setHardwarePalette(1, 0, 255, 0);
    putImage(*screenImage(), *frame, 0, 0, PutMode::Solid);
    ASSERT_EQ(headless::capturedFrames().size(), 2u);
    const headless::Frame& first = headless::capturedFrames()[0];
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.height, 200);
    EXPECT_EQ(first.mode, ScreenMode::Vga320x200);
    std::vector<uint32_t> rgb = headless::frameRgb(first);
    EXPECT_EQ(rgb[0], 0xFF0000u);
    EXPECT_EQ(rgb[319], 0x0000FFu);
    EXPECT_EQ(headless::frameRgb(headless::lastFrame())[0], 0x00FF00u);
    EXPECT_EQ(headless::lastFrame().number, 2u);
    destroyImage(frame);
}

TEST_F(Headless, PicturesAreWrittenAsPngAndPpm) {
    std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x808080};
    std::string base =
        (std::filesystem::temp_directory_path() / ("cabrolix_pic_" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(headless::writePng(base + ".png", rgb, 3, 2));
    ASSERT_TRUE(headless::writePpm(base + ".ppm", rgb, 3, 2));
    // Four by two needs eight pixels and only six are given, so the writer refuses.
    EXPECT_FALSE(headless::writePng(base + ".bad", rgb, 4, 2));
    std::ifstream png(base + ".png", std::ios::binary);
    char signature[8];
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::ifstream ppm(base + ".ppm", std::ios::binary);
    std::string magic;
    ppm >> magic;
    EXPECT_EQ(magic, "P6");
    std::remove((base + ".png").c_str());
    std::remove((base + ".ppm").c_str());
}

// A little session: keys by script, frames drawn from what the keys and the clock say.
std::vector<headless::Frame> runSession() {
    headless::reset();
    headless::setFrameCapture(true);
    headless::tapKeyAt(0.05, scan::Right, 0.2);
    // Never released: 20 presents are done when frame 20 begins, so y grows by 2 in frames 20 to
    // 39 and ends at 40.
    headless::pressKeyAfterPresents(20, scan::Down);
    setVgaMode320x200();
    Image* back = createImage(320, 200);
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t frame = 0; frame < 40; ++frame) {
        pollEvents();
        if (keyDown(scan::Right)) x += 3;
        if (keyDown(scan::Down)) y += 2;
        drawFilledBox(*back, x, y, x + 10, y + 10, static_cast<uint8_t>(frame + 1));
        // The clock is drawn into the picture, so a difference in timing shows in the pixels too.
        drawText8x8(*back, 4, 180, std::to_string(headless::nowNanos()), 15);
        putImage(*screenImage(), *back, 0, 0, PutMode::Solid);
    }
    destroyImage(back);
    return headless::capturedFrames();
}

TEST_F(Headless, AScriptedSessionIsReproducibleBitForBit) {
    std::vector<headless::Frame> first = runSession();
    std::vector<headless::Frame> second = runSession();
    ASSERT_EQ(first.size(), 40u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].pixels, second[i].pixels) << "frame " << i;
        EXPECT_EQ(first[i].timeNanos, second[i].timeNanos) << "frame " << i;
    }
    // Guards against two runs agreeing only because the picture never changes.
    EXPECT_NE(first[5].pixels, first[39].pixels);
}

} // namespace
