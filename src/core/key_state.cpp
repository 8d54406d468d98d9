// The key bindings: one scancode per action slot, no key bound to two slots.
#include "core/key_state.h"

#include "platform/input.h"

namespace {

bool validSlot(int32_t slot) { return slot >= 1 && slot <= actionSlotCount; }

} // namespace

void clearBindings(KeyState& keys) {
    keys.binding.fill(0);
    shareBindings(keys);
}

void shareBindings(const KeyState& keys) {
    // The pad's actions are numbered like the slots they press.
    for (int32_t slot = Accelerate; slot <= lastPadAction; ++slot) {
        setPadKey(static_cast<Action>(slot), keys.binding[slot - 1]);
    }
}

bool bindKey(KeyState& keys, int32_t slot, int32_t scancode) {
    if (!validSlot(slot)) return false;
    if (scancode != 0) {
        for (int32_t other = 1; other <= actionSlotCount; ++other) {
            if (other != slot && keys.binding[other - 1] == scancode) return false;
        }
    }
    keys.binding[slot - 1] = scancode;
    shareBindings(keys);
    return true;
}
