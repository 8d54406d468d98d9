// The player's cab: driving, engine, temperatures, wear and the in-drive toggles.
#pragma once
#include <cstdint>
#include "core/session_state.h"

// One frame of the cab: keys, toggles, garage, engine, steering, grip, brakes, the pickup
// test, the wreck rule, collisions, the move, the sound channels and skid marks.
void updateCab();
// Adds to wear gauge 1 (body), 2 (brakes) or 3 (fuel), clamped to at most 1.0.
void addWear(int32_t gauge, float amount);
// Engine, gear and wipers off, temperatures 0, the cab on the home spot facing heading 90.
void resetCab(SessionState& state);
// First step of the world update: smoothed speed, engine and brake temperatures, overheating.
void updateEngineTemperatures(SessionState& state);
