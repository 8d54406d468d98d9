// SDL's key positions as PC set-1 scancodes.
#pragma once
#include <SDL.h>
#include <cstdint>

struct PcKey {
    int32_t scancode = 0; // 0 when the key has no PC counterpart
    bool extended = false;
};

PcKey pcKeyFor(SDL_Scancode key);
