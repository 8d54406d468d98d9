// Keyboard by PC set-1 scancode, the buffered key reader, events and sleep.
#pragma once
#include <cstdint>
#include <string>
#include "platform/actions.h"

// Whether the key with this set-1 scancode is held now (arrows are 72, 80, 75, 77).
// Any scancode outside the keyboard reads as never down.
bool keyDown(int32_t scancode);
// Whether the keyboard has a key with this set-1 scancode: 1 to 83, the 102nd key (86), F11 and
// F12 (87, 88) and the Windows and menu keys (91 to 93).
bool keyboardKnows(int32_t scancode);
// Next buffered key: "" when none, one character, or "\xFF" + extended scancode.
// "\xFF" "k" (255, 107) is the close request (Alt+F4 or closing the window).
std::string readKey();
// Lets the platform refresh its key state; called in every waiting loop.
void pollEvents();

struct InputEvent {
    int32_t type = 0; // 1 = key pressed
    int32_t scancode = 0;
};
// Takes the next input event; false when there is none.
bool readEvent(InputEvent& event);
// A plain delay that keys do not cut short; 0 yields once.
void sleepMs(int32_t milliseconds);
// Whether the window lost the keyboard since the last call (its held keys were let go then).
bool focusLost();

// The key bound to an action (0: none); a gamepad presses that key while its button is held.
void setPadKey(Action action, int32_t scancode);

// Where the cab is in the city, in cells, told once a drive frame: the browser's page keeps it for
// its tests; the other backends ignore it.
void reportCabPosition(float x, float y);
