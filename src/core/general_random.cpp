// The general random generator behind the random table, the music choice and the dialogue.
#include <bit>
#include <cstdint>
#include "core/random_table.h"

void seedGeneralRandom(GeneralRandom& general, double seedValue) {
    // The clock seconds differ from run to run in their low bits, so seed from the whole double.
    general.seedBits = std::bit_cast<uint64_t>(seedValue);
    general.engine.seed(general.seedBits);
    general.draws = 0;
}

void restoreGeneralRandom(GeneralRandom& general, uint64_t seedBits, uint64_t draws) {
    general.seedBits = seedBits;
    general.engine.seed(seedBits);
    general.engine.discard(draws);
    general.draws = draws;
}

double generalRandom(GeneralRandom& general) {
    // 53 random bits scaled into [0, 1): never 1.0.
    ++general.draws;
    return static_cast<double>(general.engine() >> 11) * 0x1.0p-53;
}
