// FpsCounter: the frame scale factor and the frames-per-second text of the profiling overlay.
#include <cmath>
#include <cstdio>
#include "core/frame_timer.h"
#include "core/game_clock.h"
#include "core/numeric.h"

namespace {
template <typename FreshReading>
void tickWith(FpsCounter& counter, double now, FreshReading fresh) {
    counter.frameCount += 1;
    if (counter.frameCount < 1) {
        // The first tick after a reset only starts the measurement.
        if (counter.lastTime == -1.0) counter.lastTime = now;
        return;
    }
    counter.frameTime = now - counter.lastTime;
    counter.fps = toSingle(1.0 / counter.frameTime);
    counter.scale = 50.0 / counter.fps;
    // The text changes when the rounded clock changes parity: about once a second.
    bool nowOdd = (roundHalfEven64(now) & 1) != 0;
    bool lastOdd = (roundHalfEven64(counter.lastTime) & 1) != 0;
    if (nowOdd != lastOdd && std::isfinite(counter.fps)) {
        std::snprintf(
            counter.fpsText, sizeof counter.fpsText, "%lld", static_cast<long long>(floorToInt64(counter.fps)));
    }
    // A fresh reading, so the time spent here counts towards the next frame.
    counter.lastTime = fresh();
    counter.frameCount = 0;
}
} // namespace

void fpsReset(FpsCounter& counter) { counter = FpsCounter{}; }

void fpsTick(FpsCounter& counter, const FrameTimer& clock) {
    tickWith(counter, clockSeconds(clock), [&clock] { return clockSeconds(clock); });
}

void fpsTick(FpsCounter& counter, GameClock& clock) {
    tickWith(counter, clockSeconds(clock), [&clock] { return clockSeconds(clock); });
}

void fpsTickAt(FpsCounter& counter, double now, double fresh) {
    tickWith(counter, now, [fresh] { return fresh; });
}

std::string fpsText(const FpsCounter& counter) { return std::string(counter.fpsText); }

double fpsScale(const FpsCounter& counter) { return counter.scale; }
