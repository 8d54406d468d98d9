// The profiling overlay of the drive: where the previous frame's time went.
#include "shell/drive_profile.h"
#include <string>
#include "render/screen.h"
#include "core/numeric.h"
#include "ui/text.h"

void startProfile(DriveProfile& profile, double now) {
    const char* names[5] = {"player", "render", "hud", "traffic", "screen"};
    for (int32_t i = 0; i < 5; ++i) profile.labels[i] = names[i];
    profile.lastFrame = 10.0;
    profile.marks[0] = now;
}

int32_t phaseBar(const DriveProfile& profile, int32_t phase) {
    return floorToInt(profile.durations[phase - 1] / profile.lastFrame * 100.0);
}

void drawProfilingOverlay(DriveProfile& profile, const SessionState& state, const FpsCounter& fps, int32_t trafficCount,
                          const GameFont& font, Image& target) {
    drawText(font, target, 0, 0, fpsText(fps), 3);
    // Phase 5 is measured at the very end of a frame, so it is always one frame behind.
    for (int32_t i = 1; i <= 4; ++i) profile.durations[i - 1] = profile.marks[i] - profile.marks[i - 1];
    for (int32_t i = 1; i <= 5; ++i) {
        int32_t bar = phaseBar(profile, i);
        drawText(font, target, 0, 12 * i, profile.labels[i - 1].view(), 3);
        drawBox(target, 60, 12 * i, 60 + bar, 12 * i + 7, colourNumber(1));
    }
    drawText(font, target, 0, 72, "cars " + std::to_string(trafficCount), 3);
    if (state.raining) drawText(font, target, 0, 84, "rain", 3);
}
