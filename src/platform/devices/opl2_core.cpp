/*
 * Synthesises the sound of a two-operator FM chip from its register writes. write() decodes
 * registers into operator, channel and chip-wide fields, which generate() then plays by running
 * clockChip at the chip's own rate and interpolating to the output rate. Each clock moves all 18
 * envelopes and phases first and then mixes the channels. Levels are logarithmic attenuations, 0
 * loudest and 511 silent, so they combine by addition until operatorOutput makes a linear sample.
 */
#include "platform/devices/opl2_core.h"

#include <algorithm>
#include <cmath>

namespace {

// The chip works in logarithms: a quarter sine as -log2 in 1/256 steps, and its way back, the
// fractional part of 2^x in 10 bits.
struct Tables {
    // Entries fall from 2137 at index 0 to 0 at index 255. The half-step offset in the angle keeps
    // sin() above zero, whose logarithm would be infinite, and lets the same quarter be read
    // backwards for the falling half.
    std::array<uint16_t, 256> logSine{};
    std::array<uint16_t, 256> exponent{};
    Tables() {
        for (int32_t i = 0; i < 256; ++i) {
            const double angle = (i + 0.5) * M_PI / 512.0;
            logSine[i] = static_cast<uint16_t>(std::lround(-std::log2(std::sin(angle)) * 256.0));
            exponent[i] = static_cast<uint16_t>(std::lround((std::exp2(i / 256.0) - 1.0) * 1024.0));
        }
    }
};
const Tables tables;

// Frequency multiples, doubled so that the half of setting 0 stays whole.
constexpr std::array<uint32_t, 16> multipleTimesTwo = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};
// Key scale attenuation at block 7 by the top four F-number bits, in 0.375 dB.
constexpr std::array<int32_t, 16> keyScaleTable = {0, 24, 32, 37, 40, 43, 45, 47, 48, 50, 51, 52, 53, 54, 55, 56};
// Vibrato steps over its eight-position cycle.
constexpr std::array<int32_t, 8> vibratoSteps = {0, 1, 2, 1, 0, -1, -2, -1};
constexpr int32_t silent = 511;

// Operator slot of a register offset 0x00-0x15 (channel * 2 + operator), or -1 for the gaps.
int32_t slotOf(int32_t offset) {
    // Offsets come in groups of eight with six used: three modulators, then their three carriers.
    // Offset 0x0B is group 1, within 3, giving (3 + 0) * 2 + 1 = slot 7, the carrier of channel 3
    // counted from 0.
    const int32_t group = offset / 8, within = offset % 8;
    if (within > 5 || group > 2) {
        return -1;
    }
    return (group * 3 + within % 3) * 2 + within / 3;
}

} // namespace

// A rate of zero or less falls back to the chip's own, since generate() divides by the rate and
// its loop would not end.
Opl2Core::Opl2Core(int32_t outputRate) : outputRate_(outputRate > 0 ? outputRate : chipRate) { reset(); }

void Opl2Core::reset() {
    ops_.fill(Operator{});
    channels_.fill(Channel{});
    waveformEnable_ = noteSelect_ = deepTremolo_ = deepVibrato_ = rhythm_ = false;
    rhythmKeys_ = 0;
    envelopeClock_ = lfoClock_ = 0;
    // The noise register must not start at zero, because its feedback would then stay zero for
    // good.
    noise_ = 1;
    last_ = next_ = 0;
    position_ = 0;
}

// Only a change between no source and some source matters: a second key-on restarts neither the
// phase nor the attack, and dropping one source while the other holds releases nothing. Key-on
// leaves the envelope alone, so the attack starts from the current level.
void Opl2Core::setKey(Operator& op, bool on, int32_t bit) {
    // Two sources key an operator: its channel's key bit (1) and the rhythm register (2).
    const bool wasOn = op.keyed;
    op.keyMask = static_cast<uint8_t>(on ? (op.keyMask | bit) : (op.keyMask & ~bit));
    op.keyed = op.keyMask != 0;
    if (op.keyed && !wasOn) {
        op.phase = 0;
        op.stage = Stage::Attack;
    } else if (!op.keyed && wasOn && op.stage != Stage::Off) {
        op.stage = Stage::Release;
    }
}

void Opl2Core::writeOperator(int32_t slot, uint8_t base, uint8_t value) {
    Operator& op = ops_[slot];
    switch (base) {
    case 0x20:
        op.tremolo = (value & 0x80) != 0;
        op.vibrato = (value & 0x40) != 0;
        op.sustained = (value & 0x20) != 0;
        op.keyScaleRate = (value & 0x10) != 0;
        op.multiple = value & 0x0F;
        break;
    case 0x40:
        op.keyScaleLevel = value >> 6;
        op.totalLevel = value & 0x3F;
        break;
    case 0x60:
        op.attack = value >> 4;
        op.decay = value & 0x0F;
        break;
    case 0x80:
        op.sustainLevel = value >> 4;
        op.release = value & 0x0F;
        break;
    case 0xE0: op.waveform = value & 0x03; break;
    default: break;
    }
}

void Opl2Core::write(uint8_t index, uint8_t value) {
    if (index == 0x01) {
        waveformEnable_ = (value & 0x20) != 0;
        return;
    }
    if (index == 0x08) {
        noteSelect_ = (value & 0x40) != 0;
        return;
    }
    if (index == 0xBD) {
        deepTremolo_ = (value & 0x80) != 0;
        deepVibrato_ = (value & 0x40) != 0;
        rhythm_ = (value & 0x20) != 0;
        rhythmKeys_ = rhythm_ ? (value & 0x1F) : 0;
        setKey(ops_[12], (rhythmKeys_ & 0x10) != 0, 2); // bass drum: both operators of channel 7
        setKey(ops_[13], (rhythmKeys_ & 0x10) != 0, 2);
        setKey(ops_[15], (rhythmKeys_ & 0x08) != 0, 2); // snare
        setKey(ops_[16], (rhythmKeys_ & 0x04) != 0, 2); // tom-tom
        setKey(ops_[17], (rhythmKeys_ & 0x02) != 0, 2); // cymbal
        setKey(ops_[14], (rhythmKeys_ & 0x01) != 0, 2); // hi-hat
        return;
    }
    const uint8_t base = index & 0xE0;
    if ((base >= 0x20 && base <= 0x80) || base == 0xE0) {
        const int32_t slot = slotOf(index & 0x1F);
        if (slot >= 0) {
            writeOperator(slot, base, value);
        }
        return;
    }
    const int32_t channel = index & 0x0F;
    if (channel > 8) {
        return;
    }
    Channel& ch = channels_[channel];
    switch (index & 0xF0) {
    case 0xA0: ch.fNumber = static_cast<uint16_t>((ch.fNumber & 0x300) | value); break;
    case 0xB0:
        ch.fNumber = static_cast<uint16_t>((ch.fNumber & 0xFF) | (value & 0x03) << 8);
        ch.block = (value >> 2) & 0x07;
        ch.keyOn = (value & 0x20) != 0;
        setKey(ops_[channel * 2], ch.keyOn, 1);
        setKey(ops_[channel * 2 + 1], ch.keyOn, 1);
        break;
    case 0xC0:
        ch.feedback = (value >> 1) & 0x07;
        ch.additive = (value & 0x01) != 0;
        break;
    default: break;
    }
}

void Opl2Core::clockEnvelope(Operator& op, const Channel& ch) {
    uint8_t setting = 0;
    switch (op.stage) {
    case Stage::Attack: setting = op.attack; break;
    case Stage::Decay: setting = op.decay; break;
    case Stage::Sustain: setting = op.sustained ? 0 : op.release; break;
    case Stage::Release: setting = op.release; break;
    case Stage::Off: return;
    }
    int32_t steps = 0;
    int32_t rate = 0;
    if (setting != 0) {
        const int32_t noteBit = noteSelect_ ? (ch.fNumber >> 8) & 1 : (ch.fNumber >> 9) & 1;
        const int32_t keyScale = (ch.block << 1 | noteBit) >> (op.keyScaleRate ? 0 : 2);
        rate = std::min(63, setting * 4 + keyScale);
        // (4 + the low two bits) steps per 2^(15 - rate / 4) samples, on the chip-wide counter.
        const uint64_t speed = static_cast<uint64_t>(4 + (rate & 3)) << (rate >> 2);
        const uint64_t now = envelopeClock_;
        // Differences of the scaled counter spread the steps evenly without a counter per
        // operator. Setting 10 with no key scaling gives rate 40, speed 4 << 10 = 4096, one step
        // every 8 samples; rate 63 gives 7 steps per sample.
        steps = static_cast<int32_t>((((now + 1) * speed) >> 15) - ((now * speed) >> 15));
    }
    const int32_t sustainAt = (op.sustainLevel == 15 ? 31 : op.sustainLevel) << 4;
    switch (op.stage) {
    case Stage::Attack:
        if (rate >= 60) {
            op.envelope = 0;
        }
        for (int32_t i = 0; i < steps && op.envelope > 0; ++i) {
            // Removes about an eighth of the remaining attenuation, a fast start that slows near
            // full level: 511 drops by 64 to 447. Adding 8 makes the drop at least 1, so the
            // envelope does reach 0.
            op.envelope -= (op.envelope + 8) >> 3;
        }
        if (op.envelope <= 0) {
            op.envelope = 0;
            op.stage = Stage::Decay;
        }
        break;
    case Stage::Decay:
        op.envelope += steps;
        if (op.envelope >= sustainAt) {
            op.envelope = std::min(op.envelope, silent);
            op.stage = Stage::Sustain;
        }
        break;
    case Stage::Sustain:
    case Stage::Release:
        op.envelope += steps;
        if (op.envelope >= silent) {
            op.envelope = silent;
            if (op.stage == Stage::Release) {
                op.stage = Stage::Off;
            }
        }
        break;
    case Stage::Off: break;
    }
}

void Opl2Core::advancePhase(Operator& op, const Channel& ch) {
    int32_t fNumber = ch.fNumber;
    if (op.vibrato) {
        const int32_t range = (fNumber >> 7) & 7;
        const int32_t step = vibratoSteps[(lfoClock_ >> 10) & 7];
        // The shift is applied to the magnitude so that up and down swings match. F-number 896 has
        // range 7, so a step of 2 moves it by 7 when deep and by 3 otherwise.
        const int32_t size = (range * std::abs(step)) >> (deepVibrato_ ? 1 : 2);
        fNumber += step < 0 ? -size : size;
    }
    // A full turn is 2^20, and its top ten bits index the wave. F-number 580 at block 4 with
    // multiple setting 1 adds 9280 per clock; setting 0 adds half, 4640.
    const uint32_t increment = ((static_cast<uint32_t>(fNumber) << ch.block) * multipleTimesTwo[op.multiple]) >> 1;
    op.phase = (op.phase + increment) & 0xFFFFF;
}

int32_t Opl2Core::attenuation(const Operator& op, const Channel& ch) const {
    int32_t level = op.envelope + op.totalLevel * 4;
    if (op.keyScaleLevel != 0) {
        // F-number 512 gives 48; at block 5 that drops by 16 to 32, and setting 1 doubles it to 64
        // envelope steps. Low notes would go negative and are held at 0.
        const int32_t scaled = std::max(0, keyScaleTable[ch.fNumber >> 6] - 8 * (7 - ch.block));
        // Settings 1, 2 and 3 are 3, 1.5 and 6 dB per octave.
        constexpr std::array<int32_t, 4> times = {0, 2, 1, 4};
        level += scaled * times[op.keyScaleLevel];
    }
    if (op.tremolo) {
        const int32_t position = static_cast<int32_t>((lfoClock_ >> 6) % 210);
        const int32_t triangle = position < 105 ? position : 209 - position;
        level += triangle >> (deepTremolo_ ? 2 : 4);
    }
    return std::min(level, silent);
}

int32_t Opl2Core::operatorOutput(const Operator& op, int32_t phase10, int32_t level) const {
    const int32_t p = phase10 & 1023;
    const int32_t wave = waveformEnable_ ? op.waveform : 0;
    // 0 sine, 1 its upper half, 2 both halves upward, 3 the rising quarters upward.
    if ((wave == 1 && (p & 512)) || (wave == 3 && (p & 256))) {
        return 0;
    }
    const bool negative = wave == 0 && (p & 512);
    const int32_t quarter = (wave != 3 && (p & 256)) ? 255 - (p & 255) : (p & 255);
    const int32_t total = tables.logSine[quarter] + (level << 3);
    if (total >= 13 * 256) {
        return 0;
    }
    // Every 256 in total halves the result. At the crest with level 0, total is 0 and the
    // magnitude is (1018 | 1024) << 1 = 4084; level 32 adds 256 and gives 2042. The exponent index
    // is reversed because a larger total means a smaller output.
    const int32_t magnitude = ((tables.exponent[255 - (total & 255)] | 1024) << 1) >> (total >> 8);
    return negative ? -magnitude : magnitude;
}

int32_t Opl2Core::channelOutput(int32_t index) {
    const Channel& ch = channels_[index];
    Operator& modulator = ops_[index * 2];
    Operator& carrier = ops_[index * 2 + 1];
    // Feedback adds the modulator's last two outputs to its own phase, scaled from >> 8 at setting
    // 1 to >> 2 at setting 7. Each call shifts that history, so a channel must be run once per
    // chip clock.
    const int32_t feedback = ch.feedback ? (modulator.out + modulator.previous) >> (9 - ch.feedback) : 0;
    modulator.previous = modulator.out;
    modulator.out =
        operatorOutput(modulator, static_cast<int32_t>(modulator.phase >> 10) + feedback, attenuation(modulator, ch));
    const int32_t input = ch.additive ? 0 : modulator.out;
    carrier.out = operatorOutput(carrier, static_cast<int32_t>(carrier.phase >> 10) + input, attenuation(carrier, ch));
    return ch.additive ? modulator.out + carrier.out : carrier.out;
}

int32_t Opl2Core::rhythmOutput() {
    // The hi-hat, snare and cymbal take their phase from bits of the hi-hat's and the cymbal's
    // oscillators and from the noise generator rather than from a sine turn.
    Operator& hiHat = ops_[14];
    Operator& snare = ops_[15];
    Operator& tom = ops_[16];
    Operator& cymbal = ops_[17];
    const uint32_t hat = hiHat.phase >> 10, cym = cymbal.phase >> 10;
    const uint32_t noise = noise_ & 1;
    const uint32_t ring = (((hat >> 2) ^ (hat >> 7)) | (hat >> 3) | ((cym >> 3) ^ (cym >> 5))) & 1;
    const int32_t hatPhase = static_cast<int32_t>(ring << 9 | ((ring ^ noise) ? 0xD0 : 0x34));
    const uint32_t snareBit = (hat >> 8) & 1;
    // Noise flips the snare between a crest and a zero crossing: with snareBit 1 the phase is 768
    // for noise 0 and 512 for noise 1.
    const int32_t snarePhase = static_cast<int32_t>(snareBit << 9 | (snareBit ^ noise) << 8);
    const int32_t cymbalPhase = static_cast<int32_t>(ring << 9 | 0x100);
    int32_t sum = channelOutput(6);
    hiHat.out = operatorOutput(hiHat, hatPhase, attenuation(hiHat, channels_[7]));
    snare.out = operatorOutput(snare, snarePhase, attenuation(snare, channels_[7]));
    tom.out = operatorOutput(tom, static_cast<int32_t>(tom.phase >> 10), attenuation(tom, channels_[8]));
    cymbal.out = operatorOutput(cymbal, cymbalPhase, attenuation(cymbal, channels_[8]));
    sum += hiHat.out + snare.out + tom.out + cymbal.out;
    // The rhythm section sounds at twice a melodic channel's level.
    return sum * 2;
}

int32_t Opl2Core::clockChip() {
    for (int32_t index = 0; index < 18; ++index) {
        const Channel& ch = channels_[index / 2];
        clockEnvelope(ops_[index], ch);
        advancePhase(ops_[index], ch);
    }
    int32_t sum = 0;
    // In rhythm mode channels 6 to 8 are left to rhythmOutput; running them here too would sound
    // them twice and shift channel 6's feedback twice.
    for (int32_t index = 0; index < (rhythm_ ? 6 : 9); ++index) {
        sum += channelOutput(index);
    }
    if (rhythm_) {
        sum += rhythmOutput();
    }
    // A 23-bit shift register makes the rhythm noise.
    const uint32_t bit = ((noise_ >> 22) ^ (noise_ >> 8) ^ (noise_ >> 7) ^ noise_) & 1;
    noise_ = ((noise_ << 1) | bit) & 0x7FFFFF;
    ++envelopeClock_;
    ++lfoClock_;
    return sum;
}

void Opl2Core::generate(int16_t* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        // position_ carries over between calls, so splitting a buffer changes nothing. After the
        // loop it is below outputRate_, which puts the output between last_ and next_: at rate
        // 48000 and position 12000, values 100 and 200 give 125.
        position_ += chipRate;
        while (position_ >= static_cast<uint64_t>(outputRate_)) {
            position_ -= static_cast<uint64_t>(outputRate_);
            last_ = next_;
            next_ = clockChip();
        }
        const int64_t between =
            last_ + (static_cast<int64_t>(next_ - last_) * static_cast<int64_t>(position_)) / outputRate_;
        out[i] = static_cast<int16_t>(std::clamp<int64_t>(between, -32768, 32767));
    }
}
