// KeyState: the 19 action slots, sampled once per poll, and the loops that wait on them.
#include "ui/controls.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "sound/sound_state.h"
#include "ui/system_screens.h"

namespace {

constexpr int32_t slotCount = 19;
// The keyboard layer's close request: Alt+F4 or the window being closed.
constexpr char closeRequest[] = "\xFF"
                                "k";

bool validSlot(int32_t slot) { return slot >= 1 && slot <= slotCount; }
// Set-1 scancodes run from 1 to 127 (grey keys share the code of their twin); anything else in
// a binding came from a damaged settings file and reads as a key that is never down.
bool onKeyboard(int32_t scancode) { return scancode > 0 && scancode < 128; }

// Set when a close request was refused (the garage could not save the career), for the next
// waitAnyAction to report.
bool closeRefused = false;

// One key leaves the reader per call, so a burst of typing drains over several polls.
void drainOneKey() {
    if (readKey() != closeRequest) return;
    if (closeAllowed()) runExitScreen();
    closeRefused = true;
}

void lowerStartedEffects() {
    for (int32_t channel : {5, 6}) {
        SoundChannel& effect = soundState.channels[channel - 1];
        if (effect.startMarker == 1.0) effect.keyOn = 0;
    }
}

} // namespace

void pollControls() {
    for (int32_t i = 0; i < slotCount; ++i) keyState.wasDown[i] = keyState.down[i];
    for (int32_t i = 0; i < slotCount; ++i) {
        const int32_t scancode = keyState.binding[i];
        keyState.down[i] = (onKeyboard(scancode) && keyDown(scancode)) ? -1 : 0;
    }
    // The screenshot key works wherever the controls are read, by the same release rule.
    if (wasReleased(Screenshot)) saveScreenshot();
    drainOneKey();
}

bool isHeld(int32_t slot) { return validSlot(slot) && keyState.down[slot - 1] == -1; }

bool wasReleased(int32_t slot) {
    return validSlot(slot) && keyState.down[slot - 1] == 0 && keyState.wasDown[slot - 1] == -1;
}

bool waitSelectOrExit() {
    for (;;) {
        pollControls();
        updateSound(soundState);
        pollEvents();
        sleepMs(0);
        if (wasReleased(Select) || wasReleased(Exit)) return wasReleased(Select);
    }
}

int32_t waitAnyAction() {
    for (;;) {
        pollControls();
        updateSound(soundState);
        if (closeRefused) {
            closeRefused = false;
            return 0;
        }
        for (int32_t slot = 1; slot <= slotCount; ++slot) {
            if (wasReleased(slot)) return slot;
        }
        pollEvents();
        sleepMs(0);
        lowerStartedEffects();
    }
}

int32_t waitKeyPress() {
    InputEvent event;
    while (readEvent(event)) {}
    for (;;) {
        if (readEvent(event) && event.type == 1) return event.scancode;
        updateSound(soundState);
        drainOneKey();
        pollEvents();
        sleepMs(0);
    }
}
