// Shared set-up for the city tests: a random table filled without the general generator,
// so that a city depends on nothing but the table's values and the generator's draws.
#pragma once
#include <cstdint>
#include <memory>
#include "core/city_map.h"
#include "core/angle_tables.h"
#include "core/random_table.h"

inline void fillRandomTable(RandomTable& randomTable, uint32_t seedValue) {
    uint32_t state = seedValue;
    for (float& entry : randomTable.entries) {
        state = state * 1664525u + 1013904223u;
        entry = static_cast<float>(state >> 8) / 16777216.0f;
    }
    randomTable.cursor = 0;
}

inline void fillRandomTableWith(RandomTable& randomTable, float value) {
    randomTable.entries.fill(value);
    randomTable.cursor = 0;
}

// The records a city is built with, besides the city itself.
struct CityRecords {
    RandomTable randomTable;
    AngleTables angles;
    CityRecords() { buildAngleTables(angles); }
};

inline std::unique_ptr<CityMap> plainGroundCity() {
    auto city = std::make_unique<CityMap>();
    uint32_t ground = 0;
    makeGround(ground);
    std::fill(city->cells.begin(), city->cells.end(), ground);
    return city;
}

// FNV-1a over every cell word.
inline uint64_t cityHash(const CityMap& city) {
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t cell : city.cells) {
        for (int32_t b = 0; b < 4; ++b) {
            hash ^= (cell >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}
