// The view's quick rounding must agree with the game's rounding everywhere the view uses it.
#include <gtest/gtest.h>

#include <cmath>
#include "render/view_frame.h"
#include "core/numeric.h"

namespace {

TEST(ViewRounding, QuickRoundingMatchesRoundHalfEven) {
    const float cases[] = {0.0f,       -0.0f,       0.5f,    1.5f,       2.5f,     -0.5f,      -1.5f,
                           -2.5f,      0.49999997f, 1023.5f, 1024.5f,    -1.0001f, 4194303.5f, -4194303.5f,
                           4194304.5f, 1e9f,        -1e9f,   8388609.0f, 511.75f,  0.0001f};
    for (float v : cases) EXPECT_EQ(roundSmallHalfEven(v), roundHalfEven(v)) << v;
    // Every quarter from -2048 to 2048, and a sweep of awkward fractions near the grid's cells.
    for (int32_t i = -8192; i <= 8192; ++i) {
        const float v = static_cast<float>(i) / 4.0f;
        ASSERT_EQ(roundSmallHalfEven(v), roundHalfEven(v)) << v;
    }
    for (float v = -3.0f; v < 1100.0f; v += 0.0371f) ASSERT_EQ(roundSmallHalfEven(v), roundHalfEven(v)) << v;
    for (float v : {std::nextafter(0.5f, 0.0f), std::nextafter(0.5f, 1.0f), std::nextafter(-0.5f, 0.0f)})
        EXPECT_EQ(roundSmallHalfEven(v), roundHalfEven(v)) << v;
}

} // namespace
