// RandomTable: 256 pre-drawn values in [0, 1) read in a ring, and the general generator.
#pragma once
#include <array>
#include <cstdint>

struct RandomTable {
    std::array<float, 256> entries{};
    int32_t cursor = 0;
};

extern RandomTable randomTable;

void seed(RandomTable& table, double seedValue);
float next(RandomTable& table);
void stir(RandomTable& table);
bool chance(RandomTable& table, int32_t n);
uint8_t coin(const RandomTable& table, int32_t a, int32_t b);

// The general generator: seeded by seed(), uniform in [0, 1).
double generalRandom();
void seedGeneralRandom(double seedValue);
