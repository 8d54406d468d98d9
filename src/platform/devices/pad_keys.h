// The keys a gamepad presses: the game tells them (setPadKey in input.h), a backend reads them.
#pragma once
#include <array>
#include <cstdint>
#include "platform/input.h"

// The scancode bound to the action, 0 when none.
int32_t padKey(Action action);

// How many held sources (pad buttons, axes, touch controls) press each scancode: two of them on
// one key press it once, and it is let go with the last.
struct HeldKeys {
    std::array<int32_t, 128> count{};
};

// One more source holds the scancode (1-127); the keyboard hears the first.
void holdKey(HeldKeys& held, int32_t scancode);
// One source fewer holds the scancode; the keyboard hears the last let go.
void letGoKey(HeldKeys& held, int32_t scancode);
