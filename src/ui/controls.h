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
// Tells the platform the bound keys, so a gamepad presses them (bindKey and clearBindings do it).
void shareBindings();
void pollControls();
bool isHeld(int32_t slot);
bool wasReleased(int32_t slot);
bool waitSelectOrExit();
int32_t waitAnyAction();
int32_t waitKeyPress();
