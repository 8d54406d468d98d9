#include "sound/fm_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "platform/machine.h"
#include "core/numeric.h"

namespace {

constexpr uint16_t indexPort = 0x388;
constexpr uint16_t dataPort = 0x389;
constexpr uint8_t rhythmRegister = 0xBD;

void settle(int32_t reads) {
    for (int32_t i = 0; i < reads; ++i) {
        inPort(indexPort);
    }
}

} // namespace

void fmWriteRegister(uint8_t reg, uint8_t value) {
    outPort(indexPort, reg);
    settle(6);
    outPort(dataPort, value);
    settle(35);
}

int32_t fmOperatorOffset(int32_t channel, int32_t oper) {
    static constexpr std::array<int32_t, 9> modulatorOffsets{0, 1, 2, 8, 9, 10, 16, 17, 18};
    const int32_t base = (channel >= 1 && channel <= 9) ? modulatorOffsets[channel - 1] : 0;
    return oper == 2 ? base + 3 : base;
}

void fmWriteOperator(int32_t channel, int32_t oper, uint8_t base, uint8_t value) {
    fmWriteRegister(static_cast<uint8_t>(base + fmOperatorOffset(channel, oper)), value);
}

void fmSetFrequency(int32_t channel, int32_t keyOn, int32_t fNumber, int32_t block) {
    fmWriteRegister(static_cast<uint8_t>(0xA0 + channel - 1), static_cast<uint8_t>(fNumber & 0xFF));
    // An F-number of 1024 carries its bit 10 into the block field; the chip gets it as written.
    const int32_t high = (fNumber >> 8) + 4 * block + 32 * keyOn;
    fmWriteRegister(static_cast<uint8_t>(0xB0 + channel - 1), static_cast<uint8_t>(high & 0xFF));
}

void fmReset() {
    for (int32_t reg = 0x01; reg <= 0xF5; ++reg) {
        fmWriteRegister(static_cast<uint8_t>(reg), 0);
    }
    fmWriteRegister(0x01, 0x20);
    fmWriteRegister(rhythmRegister, 0x20);
}

void fmSetupPercussion() {
    for (int32_t channel = 7; channel <= 9; ++channel) {
        for (int32_t oper = 1; oper <= 2; ++oper) {
            fmWriteOperator(channel, oper, 0x20, 0x01);
            fmWriteOperator(channel, oper, 0x40, 0x04);
            fmWriteOperator(channel, oper, 0x60, 0xF0);
            fmWriteOperator(channel, oper, 0x80, 0xF6);
        }
        fmSetFrequency(channel, 0, 363, 0);
    }
}

void fmLoadPatch(int32_t channel, uint8_t carrierWaveform) {
    fmWriteOperator(channel, 1, 0xE0, 0);
    fmWriteOperator(channel, 2, 0xE0, carrierWaveform);
    fmWriteOperator(channel, 1, 0x20, 0x01);
    fmWriteOperator(channel, 2, 0x20, 0x01);
    fmWriteOperator(channel, 1, 0x40, 0x00);
    fmWriteOperator(channel, 2, 0x40, 0x04);
    fmWriteOperator(channel, 1, 0x60, 0xF0);
    fmWriteOperator(channel, 2, 0x60, 0x40);
    fmWriteOperator(channel, 1, 0x80, 0xF0);
    fmWriteOperator(channel, 2, 0x80, 0xF7);
    switch (channel) {
    case 1: // engine: a plain modulator
        fmWriteOperator(channel, 1, 0x20, 0x00);
        break;
    case 2: // skid: vibrato and sustain on a detuned pair
        fmWriteOperator(channel, 1, 0x20, 0xC4);
        fmWriteOperator(channel, 2, 0x20, 0x02);
        fmWriteOperator(channel, 2, 0x40, 0x10);
        break;
    case 3: // turbo whistle
        fmWriteOperator(channel, 1, 0x40, 0xFF);
        fmWriteOperator(channel, 2, 0x40, 0x88);
        fmWriteOperator(channel, 2, 0x20, 0x04);
        fmWriteOperator(channel, 2, 0x60, 0x10);
        fmWriteOperator(channel, 2, 0x80, 0xF4);
        break;
    case 4: // beeps
        fmWriteOperator(channel, 2, 0x60, 0xF0);
        fmWriteOperator(channel, 2, 0x80, 0xF6);
        break;
    default: break;
    }
}

FmPitch fmPitchFor(double& frequency) {
    // A frequency that is no number at all (a broken speed upstream) is taken as silence.
    if (!std::isfinite(frequency)) {
        frequency = 0.0;
    }
    FmPitch pitch;
    for (;;) {
        const double exact = std::ldexp(frequency / 4.0, 20 - pitch.block) / 49716.0;
        // Above 1024.5 the rounded F-number is above 1024; deciding on the double keeps huge
        // values away from the integer conversion.
        if (exact > 1024.5) {
            ++pitch.block;
            continue;
        }
        pitch.fNumber = roundHalfEven(std::max(exact, -1073741824.0));
        if (pitch.block < 7) {
            return pitch;
        }
        // Too high for any octave: the channel's frequency drops by an octave and the search restarts.
        frequency /= 2.0;
        pitch.block = 0;
    }
}

void fmPercussionKey(bool on) { fmWriteRegister(rhythmRegister, on ? 0x38 : 0x20); }
