// The general random generator behind the random table, the music choice and the dialogue.
#include <bit>
#include <cstdint>
#include <random>
#include "core/random_table.h"

static std::mt19937_64 generator;

void seedGeneralRandom(double seedValue) {
    // The clock seconds differ from run to run in their low bits, so seed from the whole double.
    generator.seed(std::bit_cast<uint64_t>(seedValue));
}

double generalRandom() {
    // 53 random bits scaled into [0, 1): never 1.0.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}
