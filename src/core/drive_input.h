// DriveInput: what the player's controls say in one frame of a drive, sampled once per frame
// from the key state and read by the cab, the trips, the HUD and the drive loop alone. With the
// frame's clock readings it is everything a drive takes from the player.
#pragma once
#include <cstdint>
#include "core/key_state.h"

struct DriveInput {
    uint32_t held = 0;      // bit s - 1: slot s is down
    uint32_t released = 0;  // bit s - 1: slot s was let go since the last frame
    bool focusLost = false; // another window took the keyboard since the last frame
};

// The held and released states of every slot, as the key state holds them after a poll.
DriveInput driveInputOf(const KeyState& keys);
// Whether the slot's key is down this frame (false for a slot that does not exist).
inline bool held(const DriveInput& input, int32_t slot) {
    return slot >= 1 && slot <= actionSlotCount && (input.held >> (slot - 1) & 1u) != 0;
}
// Whether the slot's key was let go this frame.
inline bool released(const DriveInput& input, int32_t slot) {
    return slot >= 1 && slot <= actionSlotCount && (input.released >> (slot - 1) & 1u) != 0;
}
