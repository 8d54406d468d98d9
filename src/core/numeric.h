// Rounding helpers: every float-to-integer conversion in the game goes through one of these.
#pragma once
#include <cmath>
#include <cstdint>

// Nearest integer, halves to even (4.5 -> 4, 5.5 -> 6).
inline int32_t roundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
inline int64_t roundHalfEven64(double value) { return static_cast<int64_t>(std::nearbyint(value)); }
// Largest integer not above the value.
inline int32_t floorToInt(double value) { return static_cast<int32_t>(std::floor(value)); }
inline int64_t floorToInt64(double value) { return static_cast<int64_t>(std::floor(value)); }
// Towards zero.
inline int32_t truncateToInt(double value) { return static_cast<int32_t>(std::trunc(value)); }
// Nearest value in single precision.
inline float toSingle(double value) { return static_cast<float>(value); }
