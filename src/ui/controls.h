// KeyState and the 19 actions: bindings, held and released states, and the waiting loops.
#pragma once
#include <array>
#include <cstdint>
#include "core/key_state.h"

enum Action : int32_t {
    Accelerate = 1,
    Brake,
    TurnLeft,
    TurnRight,
    Select,
    Exit,
    StartEngine,
    Reverse,
    Wiper,
    Handbrake,
    MapZoom,
    ToggleMap,
    FindHome,
    SmoothMovement,
    Screenshot,
    GameStats,
    LowDetail,
    Spare18,
    Spare19
};

void pollControls();
bool isHeld(int32_t slot);
bool wasReleased(int32_t slot);
bool waitSelectOrExit();
// The next released action's slot; 0 when a close request was refused meanwhile.
int32_t waitAnyAction();
int32_t waitKeyPress();
