// RandomTable: 256 pre-drawn values in [0, 1) read in a ring, and the general generator that
// draws them (and the music choice, the pickup places, the passengers' words, the garage's lines).
#pragma once
#include <array>
#include <cstdint>
#include <random>

struct RandomTable {
    std::array<float, 256> entries{};
    int32_t cursor = 0;
};

// The engine, and where it stands: the seed it was given and the draws since, which are all a
// demo needs to put it back exactly.
struct GeneralRandom {
    std::mt19937_64 engine;
    uint64_t seedBits = std::mt19937_64::default_seed;
    uint64_t draws = 0;
};

// Seeds the general generator from the value and fills the table from it.
void seed(RandomTable& table, GeneralRandom& general, double seedValue);
float next(RandomTable& table);
void stir(RandomTable& table);
bool chance(RandomTable& table, int32_t n);
uint8_t coin(const RandomTable& table, int32_t a, int32_t b);

// The general generator: uniform in [0, 1).
double generalRandom(GeneralRandom& general);
void seedGeneralRandom(GeneralRandom& general, double seedValue);
// The generator as it stood after this many draws from this seed.
void restoreGeneralRandom(GeneralRandom& general, uint64_t seedBits, uint64_t draws);
