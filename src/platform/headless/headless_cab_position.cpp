#include "platform/input.h"

// Only the browser's page reads the cab's position.
void reportCabPosition(float, float) {}
