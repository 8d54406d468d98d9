// KeyState: the key bound to each of the 19 action slots and their held states (the settings
// file holds it as it stands), with the bindings' operations.
#pragma once
#include <array>
#include <cstdint>
#include "platform/actions.h"

struct KeyState {
    std::array<int32_t, 19> binding{}; // slot s is [s - 1]
    std::array<int32_t, 19> down{};
    std::array<int32_t, 19> wasDown{};
};
static_assert(sizeof(KeyState) == 228);

// Every slot unbound.
void clearBindings(KeyState& keys);
// Binds the slot to the scancode (0 unbinds); false for a bad slot or a key another slot holds.
bool bindKey(KeyState& keys, int32_t slot, int32_t scancode);
// Tells the platform the bound keys, so a gamepad presses them (the two operations above and
// loading the settings do it).
void shareBindings(const KeyState& keys);
