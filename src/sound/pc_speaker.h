// PC speaker through the interval timer's channel 2 (ports 0x42, 0x43) and the gate at port 0x61.
#pragma once
#include <cstdint>

// on: programs a square wave of 1193182 / divisor Hz and opens the gate; off: closes it.
void speaker(int32_t divisor, bool on);
// Divisor that makes the speaker sound half the channel frequency.
int32_t speakerDivisorFor(double frequency);
