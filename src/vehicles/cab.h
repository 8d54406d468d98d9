// The player's cab: driving, engine, temperatures, wear and the in-drive toggles.
#pragma once
#include <cstdint>
#include "shell/session_state.h"

void updateCab();
// Adds to wear gauge 1 (body), 2 (brakes) or 3 (fuel), clamped to at most 1.0.
void addWear(int32_t gauge, float amount);
void resetCab(SessionState& state);
