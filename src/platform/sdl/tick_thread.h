// The clock tick on the desktop: a thread that hands due ticks to the machine about once a
// millisecond, so the tick count grows even while the game is busy and calls nothing.
#pragma once

void startTickThread();
void stopTickThread();
