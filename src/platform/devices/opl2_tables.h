// The OPL2 core's fixed tables: the chip works in logarithms, so an operator's sample is its
// wave's log value plus its attenuation, turned back into a linear magnitude by an exponent.
#pragma once
#include <array>
#include <cstdint>

struct Opl2Tables {
    // A summed log value this large or larger is below the exponent's 13 octaves: silence.
    static constexpr int32_t mute = 13 * 256;
    // Per waveform and 10-bit phase: -log2 of the wave in 1/256 steps, bit 15 set where the wave
    // is negative; the stretches a waveform leaves silent hold `mute`.
    std::array<std::array<uint16_t, 1024>, 4> wave{};
    // Per summed log value (a wave entry without its sign plus an attenuation times 8): the
    // magnitude, 0 from `mute` on. Large enough for the quietest attenuation on a muted stretch.
    std::array<int16_t, 8192> magnitude{};
};

// The tables, built on first use.
const Opl2Tables& opl2Tables();

// One operator sample: the wave at a phase (any integer, taken modulo one turn) at an attenuation
// in 1/8 steps of 0.1875 dB (0 to 511 * 8).
inline int32_t opl2Sample(const Opl2Tables& tables, const uint16_t* wave, int32_t phase, int32_t level) {
    const uint32_t entry = wave[phase & 1023];
    const int32_t magnitude = tables.magnitude[(entry & 0x7FFF) + static_cast<uint32_t>(level)];
    const int32_t sign = -static_cast<int32_t>(entry >> 15);
    return (magnitude ^ sign) - sign;
}
