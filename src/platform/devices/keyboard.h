// Key state by scancode, the key reader's buffer and the event queue, fed by a backend.
#pragma once
#include <cstdint>
#include <string>
#include "platform/input.h"

// A make code arrived: marks the key held, queues an event and the key reader's text.
// Repeats (typematic) queue again without changing the held state.
void keyboardPress(int32_t scancode, bool extended, bool repeat);
// A break code arrived.
void keyboardRelease(int32_t scancode, bool extended);
// Queues the close request (255, "k") in the key reader.
void keyboardPushCloseRequest();
// Lets go of every key, e.g. when the window loses the keyboard.
void keyboardReleaseAll();
// The window lost the keyboard: every key is let go and focusLost() answers true once.
void keyboardLoseFocus();
// Whether the key is held, either twin for keys with an extended one.
bool keyboardIsDown(int32_t scancode);
// Takes the next key reader text, "" when none.
std::string keyboardNextKey();
// Takes the next event; false when there is none.
bool keyboardNextEvent(InputEvent& event);
// Nothing held, nothing queued.
void resetKeyboard();
