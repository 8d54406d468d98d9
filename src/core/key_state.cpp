// The key bindings: one scancode per action slot, no key bound to two slots.
#include "core/key_state.h"

#include "platform/input.h"

KeyState keyState;

namespace {

constexpr int32_t slotCount = 19;

bool validSlot(int32_t slot) { return slot >= 1 && slot <= slotCount; }

} // namespace

void clearBindings() {
    keyState.binding.fill(0);
    shareBindings();
}

void shareBindings() {
    // The pad's actions are numbered like the slots they press.
    for (int32_t slot = static_cast<int32_t>(PadAction::Accelerate);
         slot <= static_cast<int32_t>(PadAction::SmoothMovement);
         ++slot) {
        setPadKey(static_cast<PadAction>(slot), keyState.binding[slot - 1]);
    }
}

bool bindKey(int32_t slot, int32_t scancode) {
    if (!validSlot(slot)) return false;
    if (scancode != 0) {
        for (int32_t other = 1; other <= slotCount; ++other) {
            if (other != slot && keyState.binding[other - 1] == scancode) return false;
        }
    }
    keyState.binding[slot - 1] = scancode;
    shareBindings();
    return true;
}
