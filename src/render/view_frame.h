// What one frame of the view looks up over and over, gathered once before the columns are drawn.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include "core/numeric.h"

struct ViewFrame {
    bool day = false;
    bool lowDetail = false;
    int32_t plane = 1;                // shade plane: 2 by day, 1 at night
    uint8_t pickupColour = 1;         // this frame's flash colour
    std::array<uint8_t, 256> coins{}; // coin of every random-table entry, by (3a + 5b) AND 255
};

// The settings, the session's frame counter and the random table's coins as they stand now.
ViewFrame currentViewFrame();

// The coin of cell (a, b), read from the frame's table.
inline uint8_t frameCoin(const ViewFrame& frame, int32_t a, int32_t b) {
    return frame.coins[static_cast<uint32_t>(3 * a + 5 * b) & 255u];
}

// roundHalfEven for a value known to lie inside +-2^22. Adding 1.5 x 2^23 leaves no fraction
// bits, so the single-precision addition itself rounds to nearest with halves to even, and the
// integer stands in the low bits of the sum: no conversion instruction is needed.
inline int32_t roundHalfEvenInRange(float value) {
    constexpr float shifter = 12582912.0f; // 1.5 x 2^23
    constexpr int32_t shifterBits = 0x4B400000;
    return std::bit_cast<int32_t>(value + shifter) - shifterBits;
}

// roundHalfEven, quick for the view's small numbers (|value| < 2^22).
inline int32_t roundSmallHalfEven(float value) {
    if (!(value > -4194304.0f && value < 4194304.0f)) return roundHalfEven(value);
    return roundHalfEvenInRange(value);
}

// truncateToInt for a value known to lie inside +-2^31: the conversion itself rounds toward zero,
// with no call.
inline int32_t truncateInRange(float value) { return static_cast<int32_t>(value); }
