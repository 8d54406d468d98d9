// The 1024 Hz tick, clock seconds and the FpsCounter with its frame scale factor.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include "platform/machine.h"

struct FrameTimer {
    std::atomic<int64_t> tickCount{0};  // written only by the tick handler
    InterruptHandler handler = nullptr; // what counts into this timer while installed
    InterruptHandler savedHandler = nullptr;
};

struct FpsCounter {
    double scale = 1.0;
    char fpsText[6] = "0";
    double lastTime = -1.0;
    double frameTime = 0.0;
    int32_t frameCount = -1;
    float fps = 0.0f;
};

// Installs the handler on vector 0x70 through the CMOS clock and the interrupt controllers; the
// handler is one without arguments that calls countTick with this timer.
void installTick(FrameTimer& timer, InterruptHandler handler);
// Turns the periodic clock interrupt off and puts the saved handler back.
void uninstallTick(FrameTimer& timer);
// The handler's work: one tick, then the clock and both interrupt controllers are acknowledged.
void countTick(FrameTimer& timer);
// Tick count / 1024.0.
double clockSeconds(const FrameTimer& timer);

// Back to the reset values: no measurement yet, scale 1.0, text "0".
void fpsReset(FpsCounter& counter);
// One frame: measures it against the last one by the clock and refreshes scale and text.
void fpsTick(FpsCounter& counter, const FrameTimer& clock);
// The tick with its two clock readings given: `now` at the start, `fresh` at the end.
void fpsTickAt(FpsCounter& counter, double now, double fresh);
// A copy of the frames-per-second text.
std::string fpsText(const FpsCounter& counter);
// The frame scale factor (1.0 is one fiftieth of a second).
double fpsScale(const FpsCounter& counter);
