// Drive profiling: five phase marks per frame and the overlay that shows them.
#pragma once
#include <array>
#include <cstdint>
#include "core/fixed_text.h"
#include "core/frame_timer.h"
#include "core/session_state.h"
#include "platform/graphics.h"
#include "render/game_font.h"

struct DriveProfile {
    std::array<FixedText<7>, 5> labels{}; // phase i is [i - 1], as are marks and durations
    std::array<double, 5> marks{};
    std::array<double, 5> durations{};
    double lastFrame = 10.0;
};

// The labels, a last frame of 10 s (so the first frame's bars are empty) and mark 1 = now.
void startProfile(DriveProfile& profile, double now);
// Phase i's share of the previous frame in whole percent.
int32_t phaseBar(const DriveProfile& profile, int32_t phase);
// The frames-per-second text, the five bars, the frame's traffic count and the rain notice.
void drawProfilingOverlay(DriveProfile& profile, const SessionState& state, const FpsCounter& fps, int32_t trafficCount,
                          const GameFont& font, Image& target);
