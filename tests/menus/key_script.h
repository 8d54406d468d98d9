// Scripted keys for the menu tests: each key goes down and comes up again, one after another,
// on the virtual clock of the headless PC.
#pragma once
#include <cstdint>
#include <vector>

// Scancodes of the keys the tests press.
namespace scan {
constexpr int32_t esc = 1, enter = 28, up = 72, down = 80, left = 75, right = 77;
constexpr int32_t q = 16, w = 17, e = 18, r = 19, t = 20, a = 30, s = 31, d = 32, f = 33, g = 34, h = 35, j = 36;
} // namespace scan

// Clears the script, the held keys and pending input, and starts the 1024 Hz tick.
void resetKeys();
// Taps the keys in order, starting after the delay: each held for 60 ms, then 60 ms up before
// the next. Screens that open with a transition need a delay of its length (1.4 s on 320x200).
void tapKeys(const std::vector<int32_t>& scancodes, double delaySeconds = 0.0);
// The virtual clock, in seconds.
double virtualSeconds();
