// Browser keys (KeyboardEvent.code, by position on the keyboard) as PC set-1 scancodes.
#pragma once
#include <cstdint>

struct WebKey {
    int32_t scancode = 0; // 0: not a key of the game
    bool extended = false;
};

// The PC key for a KeyboardEvent.code such as "KeyA", "ArrowUp" or "Numpad5".
WebKey webKeyFor(const char* code);
