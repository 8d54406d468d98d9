// Cosine and sine over 3600 tenths of a degree (entry 3600 is built but never read).
#pragma once
#include <array>

struct AngleTables {
    std::array<float, 3601> cosine{};
    std::array<float, 3601> sine{};
};

// Builds both tables with the single-precision running sum of the angle.
void buildAngleTables(AngleTables& tables);
