// The program's clock: the one FrameTimer the 1024 Hz interrupt counts into. An interrupt
// handler takes no arguments, so this record alone lives at a fixed place, as the tick count of
// the DOS game did; everything else reads it through the records it is handed.
#pragma once
#include "core/frame_timer.h"

// The timer the tick counts into.
FrameTimer& programClock();
// Installs the tick on the clock's vector (once; a second call while it is in does nothing).
void installProgramTick();
// Takes the tick out again.
void uninstallProgramTick();
// Whether the program's tick is the one on the clock's vector now.
bool programTickInstalled();
