// The ring of 256 pre-drawn random values.
#include "core/random_table.h"
#include <cmath>
#include "core/numeric.h"

// The cursor only ever grows; it wraps like the 32-bit register it was, never overflowing.
static int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void seed(RandomTable& table, GeneralRandom& general, double seedValue) {
    seedGeneralRandom(general, seedValue);
    table.cursor = 0;
    for (float& entry : table.entries) {
        entry = toSingle(generalRandom(general));
        // A draw just below 1 can round up to 1.0f in single precision; keep the entry below 1.
        if (entry >= 1.0f) entry = std::nextafter(1.0f, 0.0f);
    }
}

float next(RandomTable& table) {
    table.cursor = wrappingAdd(table.cursor, 1);
    return table.entries[static_cast<uint32_t>(table.cursor) & 255u];
}

void stir(RandomTable& table) { table.cursor = wrappingAdd(table.cursor, table.cursor % 13); }

bool chance(RandomTable& table, int32_t n) { return floorToInt(next(table) * static_cast<float>(n)) == 0; }

uint8_t coin(const RandomTable& table, int32_t a, int32_t b) {
    uint32_t c = (3u * static_cast<uint32_t>(a) + 5u * static_cast<uint32_t>(b)) & 255u;
    return static_cast<uint8_t>(roundHalfEven(table.entries[c]));
}
