// The 19 action slots of the key state as the menus read them, and the loops that wait on them.
#pragma once
#include <cstdint>
#include "core/key_state.h"
#include "platform/actions.h"
#include "ui/ui.h"

// Samples every slot's key into the key state (the last poll's row moves to wasDown). The
// screenshot key works here, and a close request ends the program through the exit screen, or
// is refused when the close guard says no.
void pollControls(Ui& ui);
// The slot's key is down after the last poll.
bool isHeld(const KeyState& keys, int32_t slot);
// The slot's key went up between the last two polls.
bool wasReleased(const KeyState& keys, int32_t slot);
// Waits for Select or Exit to be released; true for Select.
bool waitSelectOrExit(Ui& ui);
// The next released action's slot; 0 when a close request was refused meanwhile.
int32_t waitAnyAction(Ui& ui);
// The scancode of the next key pressed.
int32_t waitKeyPress(Ui& ui);
