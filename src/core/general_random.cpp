// The general random generator behind the random table, the music choice and the dialogue.
#include <bit>
#include <cstdint>
#include "core/random_table.h"

void seedGeneralRandom(GeneralRandom& general, double seedValue) {
    // The clock seconds differ from run to run in their low bits, so seed from the whole double.
    general.engine.seed(std::bit_cast<uint64_t>(seedValue));
}

double generalRandom(GeneralRandom& general) {
    // 53 random bits scaled into [0, 1): never 1.0.
    return static_cast<double>(general.engine() >> 11) * 0x1.0p-53;
}
