// The platform's own rounding: nearest integer, halves to even (what the game's helpers do too).
#pragma once
#include <cmath>
#include <cstdint>

// Nearest integer in 64 bits, halves to even (4.5 -> 4, 5.5 -> 6).
inline int64_t platformRoundHalfEven64(double value) { return static_cast<int64_t>(std::nearbyint(value)); }
