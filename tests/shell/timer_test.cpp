// The frame scale factor and frames-per-second text of the FpsCounter.
#include <gtest/gtest.h>
#include <cmath>
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "core/frame_timer.h"
#include "shell/program_clock.h"

namespace {
// Drives an FpsCounter with hand-fed clock readings, then through fpsTick on the headless virtual
// clock. A measurement needs a reset, one tick to set the starting reading and a second tick to
// take the difference. The scale is the frame time times 50, so a 0.02 s frame gives 1.0. A
// FrameTimer counts 1024 ticks to the second, which lets times that are binary fractions be
// compared exactly.
struct FrameCase {
    double seconds;
    float fps;
    double scale;
};

TEST(FpsCounterTick, TheSecondTickMeasuresTheFrame) {
    const FrameCase cases[] = {
        {0.02, 50.0f, 1.0},
        {0.04, 25.0f, 2.0},
        {1.0 / 1024.0, 1024.0f, 50.0 / 1024.0},
        {0.0, INFINITY, 0.0}, // both readings inside one tick
    };
    for (const FrameCase& c : cases) {
        FpsCounter counter;
        fpsReset(counter);
        fpsTickAt(counter, 0.0, 0.0);
        EXPECT_EQ(counter.scale, 1.0); // one tick is not a measurement yet
        EXPECT_EQ(counter.lastTime, 0.0);
        fpsTickAt(counter, c.seconds, c.seconds);
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(counter.frameTime, c.seconds);
        // A zero frame time gives an infinite rate but a scale of 0, so a movement multiplied by
        // the scale stands still for that frame.
        EXPECT_EQ(counter.fps, c.fps);
        EXPECT_DOUBLE_EQ(counter.scale, c.scale);
        EXPECT_EQ(counter.frameCount, 0);
    }
}

TEST(FpsCounterTick, TheNextFrameIsMeasuredFromTheFreshReading) {
    FpsCounter counter;
    fpsReset(counter);
    fpsTickAt(counter, 5.0, 5.0);
    fpsTickAt(counter, 5.25, 5.5); // a quarter second spent after the measurement
    EXPECT_EQ(counter.lastTime, 5.5);
    // Measured from the second argument of the tick before, 6.0 - 5.5 = 0.5; from its first
    // argument it would be 0.75.
    fpsTickAt(counter, 6.0, 6.0);
    EXPECT_EQ(counter.frameTime, 0.5);
}

TEST(FpsCounterTick, TheTextOnlyChangesWhenTheRoundedClockChangesParity) {
    FpsCounter counter;
    fpsReset(counter);
    EXPECT_EQ(fpsText(counter), "0");
    double frame = 1.0 / 57.9;
    fpsTickAt(counter, 10.0, 10.0);
    fpsTickAt(counter, 10.0 + frame, 10.0 + frame);
    EXPECT_EQ(fpsText(counter), "0"); // 10 and 10: same parity
    double t = 10.0 + frame;
    // Steps up to the last frame whose time still rounds to 10, so the tick after the loop is the
    // first to round to 11 and flip the parity.
    while (std::nearbyint(t + frame) == 10.0) {
        fpsTickAt(counter, t + frame, t + frame);
        t += frame;
    }
    EXPECT_EQ(fpsText(counter), "0");
    fpsTickAt(counter, t + frame, t + frame); // 10.5 rounds to 10, so this is past 10.5
    // 57.9 frames a second is cut to 57, not rounded to 58.
    EXPECT_EQ(fpsText(counter), "57");
    fpsReset(counter);
    EXPECT_EQ(fpsText(counter), "0");
    EXPECT_EQ(fpsScale(counter), 1.0);
}

TEST(FpsCounterTick, ResetComesBackToTheStartValues) {
    FpsCounter counter;
    counter.scale = 3.0;
    counter.lastTime = 7.0;
    counter.frameCount = 12;
    counter.fps = 9.0f;
    fpsReset(counter);
    EXPECT_EQ(counter.scale, 1.0);
    EXPECT_EQ(counter.lastTime, -1.0);
    EXPECT_EQ(counter.frameCount, -1);
    EXPECT_EQ(fpsText(counter), "0");
}

TEST(TickClock, ClockSecondsCountsTicksOf1024PerSecond) {
    FrameTimer timer;
    EXPECT_EQ(clockSeconds(timer), 0.0);
    timer.tickCount = 1;
    EXPECT_EQ(clockSeconds(timer), 1.0 / 1024.0);
    timer.tickCount = 1536;
    EXPECT_EQ(clockSeconds(timer), 1.5);
    // 2^40 ticks / 2^10 = 2^30 seconds, which a double holds without rounding.
    timer.tickCount = int64_t{1} << 40; // far beyond any run: still exact
    EXPECT_EQ(clockSeconds(timer), 1073741824.0);
}
} // namespace

namespace {
TEST(FpsCounterOnTheClock, FramesOfTheVirtualClockAreMeasuredInWholeTicks) {
    installProgramTick();
    headless::reset();
    const FrameTimer& clock = programClock();
    FpsCounter counter;
    fpsReset(counter);
    fpsTick(counter, clock);
    headless::advanceSeconds(0.03125); // 32 ticks
    fpsTick(counter, clock);
    EXPECT_EQ(counter.fps, 32.0f);
    // 32 / 1024 s is 0.03125 s, and 0.03125 * 50 = 1.5625.
    EXPECT_EQ(counter.scale, 1.5625);
    fpsTick(counter, clock); // no tick in between
    EXPECT_EQ(counter.scale, 0.0);
    headless::reset();
}
} // namespace
