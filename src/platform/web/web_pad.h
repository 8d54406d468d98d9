// What the page's touch controls and the browser's gamepads hold. Each source (a control on the
// screen, a button or a stick's direction on a pad) presses the key bound to its action, the way
// the desktop's pads do, so that a redefined key moves to them with it.
#pragma once
#include <cstdint>
#include "platform/input.h"

// Holds or lets go of the key bound to the action, for this source.
void webPadHold(int32_t source, Action action, bool down);
// Holds or lets go of one fixed key, for this source (the start-up questions' digits).
void webPadHoldKey(int32_t source, int32_t scancode, bool down);
// Lets go of whatever the sources from first to last hold (a pad unplugged, the page hidden).
void webPadLetGo(int32_t first, int32_t last);
