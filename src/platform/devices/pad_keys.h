// The keys a gamepad presses: the game tells them (setPadKey in input.h), a backend reads them.
#pragma once
#include <cstdint>
#include "platform/input.h"

// The scancode bound to the action, 0 when none.
int32_t padKey(Action action);
