// The key bindings: one scancode per action slot, no key bound to two slots.
#include "core/key_state.h"

KeyState keyState;

namespace {

constexpr int32_t slotCount = 19;

bool validSlot(int32_t slot) { return slot >= 1 && slot <= slotCount; }

} // namespace

void clearBindings() { keyState.binding.fill(0); }

bool bindKey(int32_t slot, int32_t scancode) {
    if (!validSlot(slot)) return false;
    if (scancode != 0) {
        for (int32_t other = 1; other <= slotCount; ++other) {
            if (other != slot && keyState.binding[other - 1] == scancode) return false;
        }
    }
    keyState.binding[slot - 1] = scancode;
    return true;
}
