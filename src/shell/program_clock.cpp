// The tick's timer and its handler.
#include "shell/program_clock.h"

namespace {

FrameTimer timer;

void programTick() { countTick(timer); }

} // namespace

FrameTimer& programClock() { return timer; }

// Compares handler addresses, so a different handler on the vector gives false.
bool programTickInstalled() { return getInterruptVector(0x70) == &programTick; }

void installProgramTick() {
    if (!programTickInstalled()) installTick(timer, &programTick);
}

// Does nothing when the tick is not installed, so repeated calls are harmless.
void uninstallProgramTick() {
    if (programTickInstalled()) uninstallTick(timer);
}
