/*
 * Turns presses from numbered sources into held keys, with one shared record of what each source
 * pressed. Both hold functions end in webPadHoldKey, and each letting go passes through release,
 * which uses the recorded key, not the current binding.
 */
#include "platform/web/web_pad.h"

#include <map>

#include "platform/devices/pad_keys.h"

namespace {

struct Holds {
    // The key each held source pressed, so that a redefinition while holding still lets go of it.
    std::map<int32_t, int32_t> pressed;
    HeldKeys keys;
};

Holds& holds() {
    static Holds state;
    return state;
}

void release(std::map<int32_t, int32_t>::iterator held) {
    Holds& state = holds();
    // Read before the erase, which invalidates the iterator.
    const int32_t scancode = held->second;
    state.pressed.erase(held);
    letGoKey(state.keys, scancode);
}

} // namespace

void webPadHoldKey(int32_t source, int32_t scancode, bool down) {
    Holds& state = holds();
    const auto held = state.pressed.find(source);
    if (!down) {
        if (held != state.pressed.end()) release(held);
        return;
    }
    // A repeated press keeps the source's first key; only scancodes 1 to 127 are taken.
    if (held != state.pressed.end() || scancode <= 0 || scancode >= 128) return;
    state.pressed[source] = scancode;
    holdKey(state.keys, scancode);
}

void webPadHold(int32_t source, Action action, bool down) { webPadHoldKey(source, down ? padKey(action) : 0, down); }

void webPadLetGo(int32_t first, int32_t last) {
    Holds& state = holds();
    for (auto held = state.pressed.lower_bound(first); held != state.pressed.end() && held->first <= last;) {
        // The iterator steps on before release erases its entry.
        release(held++);
    }
}
