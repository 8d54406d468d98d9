// The opening animation: four leaning bars and the mark fading through the greys, then the
// menu backdrop sliding up into place.
#include "platform/graphics.h"
#include "platform/input.h"
#include "render/present.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "sound/sound_state.h"
#include "ui/system_screens.h"

namespace {

struct OpeningSizes {
    int32_t areaWidth, areaHeight, a, b, c;
};

OpeningSizes openingSizes(int32_t width) {
    if (width >= 500) return {456, 220, 50, 20, 5};
    return {228, 110, 25, 10, 2};
}

// Holds the step to its length on the clock; the animation spins rather than yields here. The
// next step is due a whole length after this one was, not after the wait happened to end, so
// neither the clock's ticks nor a present held to the display's refresh add up over the steps.
double waitStep(GameClock& clock, double lastStep, double length) {
    const double due = lastStep + length;
    while (clockSeconds(clock) < due) pollEvents();
    return due;
}

} // namespace

void runOpeningAnimation(Ui& ui) {
    const Screen& screen = ui.screen;
    const GameContext& context = ui.art;
    Image& frame = *screen.backBuffer;
    const OpeningSizes z = openingSizes(screen.width);
    const int32_t ox = roundHalfEven((screen.width - z.areaWidth) / 2.0);
    const int32_t oy = roundHalfEven((screen.height - z.areaHeight) / 2.0);
    double lastStep = clockSeconds(ui.clock);
    drawFilledBox(frame, 0, 0, screen.width - 1, screen.height - 1, 255);

    int32_t level = 0;
    int32_t direction = 1;
    int32_t phase = 0;
    while (phase != 5) {
        level += direction;
        uint8_t colour = static_cast<uint8_t>(level + 11);
        if (level == 0) colour = phase <= 3 ? 72 : 255;
        const int32_t a = z.a, b = z.b, c = z.c;
        if (phase == 4) {
            drawFilledBox(frame, ox, oy, ox + 2 * a, oy + 2 * a - 1, colour);
            drawFilledBox(frame, ox, oy + a - 1, ox + a - 1, oy + 2 * a - 1, 255);
            drawFilledBox(frame, ox + a, oy + 2 * a + b, ox + 2 * a - 1, oy + 4 * a + b - 1, colour);
            drawFilledBox(frame, ox + 2 * a, oy + 3 * a + b, ox + 2 * a + c, oy + 4 * a + b - 1, colour);
        }
        for (int32_t j = 0; j <= 3; ++j) {
            if (phase != j && phase != 4) continue;
            for (int32_t k = 0; k <= z.areaHeight - 2; k += 2) {
                int32_t s = b + a + 2 * c + (b + a) * j + roundHalfEven((z.areaHeight - k) / 2.0);
                drawFilledBox(frame, ox + s, oy + k, ox + s + a, oy + k + 1, colour);
            }
        }
        presentFrame(ui.screen);
        updateSound(ui.sound);
        lastStep = waitStep(ui.clock, lastStep, 0.02);
        if (level == 12) {
            direction = -1;
            if (phase == 4) {
                double holdStart = clockSeconds(ui.clock);
                while (clockSeconds(ui.clock) - holdStart < 0.5) {
                    updateSound(ui.sound);
                    sleepMs(0);
                }
                lastStep = holdStart + 0.5;
            }
        } else if (level == 0) {
            direction = 1;
            ++phase;
        }
    }

    drawFilledBox(frame, 0, 0, screen.width - 1, screen.height - 1, 255);
    const int32_t slideStep = openingSizes(screen.width).c;
    for (int32_t y = 0; y <= screen.height - 1; y += slideStep) {
        if (context.menuBackdrop != nullptr)
            putImage(frame, *context.menuBackdrop, 0, screen.height - y, PutMode::Solid);
        // A step is shorter than a refresh of most displays: once a present held to the refresh
        // has let the next step fall due, this one is passed over, so the slide keeps its time.
        const bool lastPosition = y + slideStep > screen.height - 1;
        if (lastPosition || clockSeconds(ui.clock) < lastStep + 0.01) presentFrame(ui.screen);
        updateSound(ui.sound);
        lastStep = waitStep(ui.clock, lastStep, 0.01);
    }
}
