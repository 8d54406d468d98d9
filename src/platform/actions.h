// The game's 19 action slots, numbered as the key bindings and the settings file number them.
// A gamepad presses the keys bound to the actions from Accelerate to SmoothMovement.
#pragma once
#include <cstdint>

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

inline constexpr int32_t actionSlotCount = 19;
// The last action a gamepad can press.
inline constexpr Action lastPadAction = SmoothMovement;
