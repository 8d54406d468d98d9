// A demo's playback held while the window is away from the player.
#include "ui/playback_hold.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "render/present.h"
#include "sound/sound_state.h"
#include "ui/menu.h"
#include "ui/system_screens.h"

namespace {
constexpr int32_t escapeKey = 1;
} // namespace

bool holdPlaybackUntilKey(Ui& ui) {
    Image& frame = frameOf(ui);
    Image* saved = createImage(frame.width, frame.height);
    if (saved != nullptr) putImage(*saved, frame, 0, 0, PutMode::Solid);
    // The effects go quiet as they do in the pause menu; the next frame keys them again.
    silenceEffects(ui.sound);
    updateSound(ui.sound);
    drawTitle(ui.font, frame, "paused");
    presentFrame(ui.screen);
    const double heldFrom = clockSeconds(ui.clock.timer);
    InputEvent event;
    while (readEvent(event)) {}
    int32_t pressed = 0;
    while (pressed == 0) {
        pollEvents();
        if (readEvent(event) && event.type == 1) pressed = event.scancode;
        if (readKey() == "\xFF"
                         "k")
            runExitScreen(ui);
        sleepMs(10);
    }
    holdPlayback(ui.tape, clockSeconds(ui.clock.timer) - heldFrom);
    if (saved != nullptr) {
        putImage(frame, *saved, 0, 0, PutMode::Solid);
        destroyImage(saved);
    }
    presentFrame(ui.screen);
    return pressed == escapeKey;
}
