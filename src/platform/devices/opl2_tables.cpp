#include "platform/devices/opl2_tables.h"

#include <cmath>

namespace {

Opl2Tables buildTables() {
    Opl2Tables tables;
    // A quarter sine as -log2 in 1/256 steps, and the fractional part of 2^x in 10 bits.
    std::array<uint16_t, 256> logSine{};
    std::array<uint16_t, 256> exponent{};
    for (int32_t i = 0; i < 256; ++i) {
        const double angle = (i + 0.5) * M_PI / 512.0;
        logSine[i] = static_cast<uint16_t>(std::lround(-std::log2(std::sin(angle)) * 256.0));
        exponent[i] = static_cast<uint16_t>(std::lround((std::exp2(i / 256.0) - 1.0) * 1024.0));
    }
    // 0 sine, 1 its upper half, 2 both halves upward, 3 the rising quarters upward.
    for (int32_t wave = 0; wave < 4; ++wave) {
        for (int32_t p = 0; p < 1024; ++p) {
            if ((wave == 1 && (p & 512)) || (wave == 3 && (p & 256))) {
                tables.wave[wave][p] = Opl2Tables::mute;
                continue;
            }
            const bool negative = wave == 0 && (p & 512);
            const int32_t quarter = (wave != 3 && (p & 256)) ? 255 - (p & 255) : (p & 255);
            tables.wave[wave][p] = static_cast<uint16_t>(logSine[quarter] | (negative ? 0x8000 : 0));
        }
    }
    for (int32_t total = 0; total < Opl2Tables::mute; ++total) {
        tables.magnitude[total] = static_cast<int16_t>(((exponent[255 - (total & 255)] | 1024) << 1) >> (total >> 8));
    }
    return tables;
}

} // namespace

const Opl2Tables& opl2Tables() {
    static const Opl2Tables tables = buildTables();
    return tables;
}
