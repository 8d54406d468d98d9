// The scene of one frame of the view, which the drive loop hands the renderer, and what the view
// looks up over and over, gathered from it once before the columns are drawn.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"

// Everything a view frame shows that changes from frame to frame.
struct ViewScene {
    Pose view;                        // the cab's pose leaning against the turn (viewPoseOf)
    float fov = 60.0f;                // the field of view in degrees (fieldOfView of the screen)
    bool day = false;                 // the daytime option
    bool lowDetail = false;           // the low-detail option: every other column
    bool lightning = false;           // a flash is lit
    bool headlights = false;          // the engine runs and the body is not badly damaged
    uint8_t pickupColour = 1;         // this frame's flash colour of the pickup squares
    std::array<uint8_t, 256> coins{}; // coin of every random-table entry, by (3a + 5b) AND 255
};

struct ViewFrame {
    bool day = false;
    bool lowDetail = false;
    int32_t plane = 1;                // shade plane: 2 by day, 1 at night
    uint8_t pickupColour = 1;         // this frame's flash colour
    std::array<uint8_t, 256> coins{}; // coin of every random-table entry, by (3a + 5b) AND 255
};

// The lookups of the scene's frame.
ViewFrame viewFrameOf(const ViewScene& scene);

// The coins of the random table's entries, worked out again only when the entries change (they
// change only when the table is seeded).
struct FrameCoins {
    std::array<float, 256> madeFrom{};
    std::array<uint8_t, 256> coins{};
    bool made = false;
};
// The coin of each entry i, coin(2i, -i), as the table holds them now.
const std::array<uint8_t, 256>& frameCoins(FrameCoins& cache, const RandomTable& table);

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
