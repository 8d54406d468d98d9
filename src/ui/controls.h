// KeyState and the 19 actions: bindings, held and released states, and the waiting loops.
#pragma once
#include <array>
#include <cstdint>

enum Action : int32_t {
    Accelerate = 1, Brake, TurnLeft, TurnRight, Select, Exit, StartEngine, Reverse, Wiper,
    Handbrake, MapZoom, ToggleMap, FindHome, SmoothMovement, Screenshot, GameStats, LowDetail,
    Spare18, Spare19
};

struct KeyState {
    std::array<int32_t, 19> binding{}; // slot s is [s - 1]
    std::array<int32_t, 19> down{};
    std::array<int32_t, 19> wasDown{};
};
static_assert(sizeof(KeyState) == 228);

extern KeyState keyState;

void clearBindings();
bool bindKey(int32_t slot, int32_t scancode);
void pollControls();
bool isHeld(int32_t slot);
bool wasReleased(int32_t slot);
bool waitSelectOrExit();
// The next released action's slot; 0 when a close request was refused meanwhile.
int32_t waitAnyAction();
int32_t waitKeyPress();
