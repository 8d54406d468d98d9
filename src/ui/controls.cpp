// KeyState: the 19 action slots, sampled once per poll, and the loops that wait on them.
#include "ui/controls.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "sound/sound_state.h"
#include "ui/playback_hold.h"
#include "ui/system_screens.h"

namespace {

// The keyboard layer's close request: Alt+F4 or the window being closed.
constexpr char closeRequest[] = "\xFF"
                                "k";

bool validSlot(int32_t slot) { return slot >= 1 && slot <= actionSlotCount; }
// Set-1 scancodes run from 1 to 127 (grey keys share the code of their twin); anything else in
// a binding came from a damaged settings file and reads as a key that is never down.
bool onKeyboard(int32_t scancode) { return scancode > 0 && scancode < 128; }

// One key leaves the reader per call, so a burst of typing drains over several polls. A refused
// close request is kept for the next waitAnyAction to report.
void drainOneKey(Ui& ui) {
    if (readKey() != closeRequest) return;
    if (closeAllowed(ui)) runExitScreen(ui);
    ui.system.closeRefused = true;
}

constexpr int32_t escapeKey = 1;

// A demo playing back: the player's own keys may take a screenshot, end the playback (Esc, or the
// key bound to Exit, which the pad's B and Start press) or close the window; losing the keyboard
// holds the playback. The drive's key state then comes from the tape.
void pollPlayback(Ui& ui) {
    DemoTape& tape = ui.tape;
    const KeyState& keys = ui.keys;
    tape.liveWasDown = tape.liveDown;
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        const int32_t scancode = keys.binding[i];
        tape.liveDown[i] = (onKeyboard(scancode) && keyDown(scancode)) ? -1 : 0;
    }
    const auto liveReleased = [&tape](int32_t slot) {
        return tape.liveDown[slot - 1] == 0 && tape.liveWasDown[slot - 1] == -1;
    };
    if (liveReleased(Screenshot)) saveScreenshot();
    drainOneKey(ui);
    bool ending = liveReleased(Exit) || keyDown(escapeKey);
    if (!ending && focusLost()) ending = holdPlaybackUntilKey(ui);
    // The tape at its end here is a recording that ended with a close request at this poll.
    if (!ending && (tapeFinished(tape) || !playPoll(tape, ui.keys))) ending = true;
    if (ending && ui.system.playbackEnds) ui.system.playbackEnds();
}

void lowerStartedEffects(SoundState& sound) {
    for (int32_t channel : {5, 6}) {
        SoundChannel& effect = sound.channels[channel - 1];
        if (effect.startMarker == 1.0) effect.keyOn = 0;
    }
}

} // namespace

void pollControls(Ui& ui) {
    if (ui.tape.mode == TapeMode::Playing) {
        pollPlayback(ui);
        return;
    }
    KeyState& keys = ui.keys;
    for (int32_t i = 0; i < actionSlotCount; ++i) keys.wasDown[i] = keys.down[i];
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        const int32_t scancode = keys.binding[i];
        keys.down[i] = (onKeyboard(scancode) && keyDown(scancode)) ? -1 : 0;
    }
    // The screenshot key works wherever the controls are read, by the same release rule.
    if (wasReleased(keys, Screenshot)) saveScreenshot();
    drainOneKey(ui);
    // Recorded once the close request has had its say: a poll that ended the program is not one
    // the drive went on from.
    if (ui.tape.mode == TapeMode::Recording) recordPoll(ui.tape, keys);
}

bool isHeld(const KeyState& keys, int32_t slot) { return validSlot(slot) && keys.down[slot - 1] == -1; }

bool wasReleased(const KeyState& keys, int32_t slot) {
    return validSlot(slot) && keys.down[slot - 1] == 0 && keys.wasDown[slot - 1] == -1;
}

bool waitSelectOrExit(Ui& ui) {
    for (;;) {
        pollControls(ui);
        updateSound(ui.sound);
        pollEvents();
        sleepMs(0);
        if (wasReleased(ui.keys, Select) || wasReleased(ui.keys, Exit)) return wasReleased(ui.keys, Select);
    }
}

int32_t waitAnyAction(Ui& ui) {
    for (;;) {
        pollControls(ui);
        updateSound(ui.sound);
        if (ui.system.closeRefused) {
            ui.system.closeRefused = false;
            return 0;
        }
        for (int32_t slot = 1; slot <= actionSlotCount; ++slot) {
            if (wasReleased(ui.keys, slot)) return slot;
        }
        pollEvents();
        sleepMs(0);
        lowerStartedEffects(ui.sound);
    }
}

int32_t waitKeyPress(Ui& ui) {
    InputEvent event;
    while (readEvent(event)) {}
    for (;;) {
        if (readEvent(event) && event.type == 1) return event.scancode;
        updateSound(ui.sound);
        drainOneKey(ui);
        pollEvents();
        sleepMs(0);
    }
}
