/*
 * Keeps one process-wide table of a scancode per action, and turns overlapping holds of a key into
 * one press and one release.
 */
#include "platform/devices/pad_keys.h"

#include <array>

#include "platform/devices/keyboard.h"
#include "platform/devices/scancodes.h"

namespace {

constexpr int32_t kLastAction = static_cast<int32_t>(lastPadAction);

std::array<int32_t, kLastAction + 1>& keys() {
    static std::array<int32_t, kLastAction + 1> bound{};
    return bound;
}

bool known(Action action) {
    const int32_t number = static_cast<int32_t>(action);
    return number >= 1 && number <= kLastAction;
}

} // namespace

// A scancode outside 1-127 clears the binding: 128 is stored as 0.
void setPadKey(Action action, int32_t scancode) {
    if (known(action)) keys()[static_cast<size_t>(action)] = scancode > 0 && scancode < 128 ? scancode : 0;
}

int32_t padKey(Action action) { return known(action) ? keys()[static_cast<size_t>(action)] : 0; }

void holdKey(HeldKeys& held, int32_t scancode) {
    if (held.count[static_cast<size_t>(scancode)]++ == 0) keyboardPress(scancode, usuallyExtended(scancode), false);
}

// Needs an earlier holdKey: from 0 the count would drop to -1, and the next hold would send no
// press.
void letGoKey(HeldKeys& held, int32_t scancode) {
    if (--held.count[static_cast<size_t>(scancode)] == 0) keyboardRelease(scancode, usuallyExtended(scancode));
}
