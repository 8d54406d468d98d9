// Gamepads through SDL's game-controller API: plugged in or out at any time, their buttons and
// sticks pressing the keys the player bound to each action.
#pragma once
#include <SDL.h>

// Starts the controller subsystem; pads already plugged in arrive as events.
void openGamepads();
// Handles a controller event; false when the event is not a controller's.
bool handleGamepadEvent(const SDL_Event& event);
// Lets go of every key a pad holds (the window lost the keyboard).
void releaseGamepads();
// Closes every pad.
void closeGamepads();
