// Floor and sky of the world view.
#pragma once
#include <cstdint>
#include "shell/session_state.h"

// 1 or 9: the colour of the flashing pickup squares this frame.
uint8_t pickupFlashColour(const SessionState& state);
