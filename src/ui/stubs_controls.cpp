// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "ui/controls.h"

KeyState keyState;

void clearBindings() {}
bool bindKey(int32_t, int32_t) { return true; }
void pollControls() {}
bool isHeld(int32_t) { return false; }
bool wasReleased(int32_t) { return false; }
bool waitSelectOrExit() { return true; }
int32_t waitAnyAction() { return Exit; }
int32_t waitKeyPress() { return 1; }
