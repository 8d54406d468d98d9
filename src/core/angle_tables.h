// Cosine and sine over 3600 tenths of a degree (entry 3600 is built but never read).
#pragma once
#include <array>

extern std::array<float, 3601> cosineTable;
extern std::array<float, 3601> sineTable;

// Builds both tables with the single-precision running sum of the angle.
void buildAngleTables();
