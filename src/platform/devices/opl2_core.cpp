#include "platform/devices/opl2_core.h"

#include <algorithm>
#include <utility>

#include "platform/devices/opl2_tables.h"

namespace {

// Frequency multiples, doubled so that the half of setting 0 stays whole.
constexpr std::array<uint32_t, 16> multipleTimesTwo = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};
// Key scale attenuation at block 7 by the top four F-number bits, in 0.375 dB.
constexpr std::array<int32_t, 16> keyScaleTable = {0, 24, 32, 37, 40, 43, 45, 47, 48, 50, 51, 52, 53, 54, 55, 56};
// Vibrato steps over its eight-position cycle.
constexpr std::array<int32_t, 8> vibratoSteps = {0, 1, 2, 1, 0, -1, -2, -1};
constexpr int32_t silent = 511;
// From this attenuation (times 8) on even the wave's loudest point is below the exponent table.
constexpr int32_t inaudible = Opl2Tables::mute;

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

// Where the envelope counter stands within one 2^15-sample turn of a speed at chip sample `clock`.
uint32_t envelopeFraction(uint32_t clock, uint32_t speed) {
    return static_cast<uint32_t>((static_cast<uint64_t>(clock & 0x7FFF) * speed) & 0x7FFF);
}

// The hi-hat's and the cymbal's oscillators run whether or not they sound: the rhythm section
// takes bits of their phases for the hi-hat, the snare and the cymbal.
bool phaseAlwaysRuns(size_t slot) { return slot == 14 || slot == 17; }

// The modulator and the carrier of one channel over a block, added into `sum`. Without
// `Modulator` the modulator is taken as silent, without `Carrier` the carrier.
template <bool Feedback, bool Additive, bool Modulator, bool Carrier>
void pairBlock(const Opl2Tables& tables, const uint16_t* modulatorWave, const uint16_t* carrierWave,
               const int32_t* modulatorPhase, const int32_t* modulatorLevel, const int32_t* carrierPhase,
               const int32_t* carrierLevel, int32_t feedbackShift, int32_t& out, int32_t& previous, size_t count,
               int32_t* sum) {
    int32_t current = out, before = previous;
    for (size_t i = 0; i < count; ++i) {
        int32_t m = 0;
        if constexpr (Modulator) {
            const int32_t feedback = Feedback ? (current + before) >> feedbackShift : 0;
            m = opl2Sample(tables, modulatorWave, modulatorPhase[i] + feedback, modulatorLevel[i]);
        }
        before = current;
        current = m;
        if constexpr (Carrier) {
            const int32_t c = opl2Sample(tables, carrierWave, carrierPhase[i] + (Additive ? 0 : m), carrierLevel[i]);
            sum[i] += Additive ? m + c : c;
        } else if constexpr (Additive) {
            sum[i] += m;
        }
    }
    out = current;
    previous = before;
}

using PairBlock = void (*)(const Opl2Tables&, const uint16_t*, const uint16_t*, const int32_t*, const int32_t*,
                           const int32_t*, const int32_t*, int32_t, int32_t&, int32_t&, size_t, int32_t*);

template <size_t... Bits>
constexpr std::array<PairBlock, 16> pairBlocks(std::index_sequence<Bits...>) {
    return {&pairBlock<(Bits & 8) != 0, (Bits & 4) != 0, (Bits & 2) != 0, (Bits & 1) != 0>...};
}

// The pair's loop for each combination: feedback 8, additive 4, modulator 2, carrier 1.
constexpr std::array<PairBlock, 16> pairBlockFor = pairBlocks(std::make_index_sequence<16>());

} // namespace

Opl2Core::Opl2Core(int32_t outputRate) : outputRate_(outputRate > 0 ? outputRate : chipRate), tables_(&opl2Tables()) {
    reset();
}

void Opl2Core::reset() {
    ops_.fill(Operator{});
    channels_.fill(Channel{});
    waveformEnable_ = noteSelect_ = deepTremolo_ = deepVibrato_ = rhythm_ = false;
    rhythmKeys_ = 0;
    clock_ = 0;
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

uint32_t Opl2Core::envelopeSpeed(const Operator& op, const Channel& ch, bool& instant) const {
    uint8_t setting = 0;
    switch (op.stage) {
    case Stage::Attack: setting = op.attack; break;
    case Stage::Decay: setting = op.decay; break;
    case Stage::Sustain: setting = op.sustained ? 0 : op.release; break;
    case Stage::Release: setting = op.release; break;
    case Stage::Off: break;
    }
    instant = false;
    if (setting == 0) {
        return 0;
    }
    const int32_t noteBit = noteSelect_ ? (ch.fNumber >> 8) & 1 : (ch.fNumber >> 9) & 1;
    const int32_t keyScale = (ch.block << 1 | noteBit) >> (op.keyScaleRate ? 0 : 2);
    const int32_t rate = std::min(63, setting * 4 + keyScale);
    instant = rate >= 60;
    // (4 + the low two bits) steps per 2^(15 - rate / 4) samples, on the chip-wide counter.
    return static_cast<uint32_t>(4 + (rate & 3)) << (rate >> 2);
}

int32_t Opl2Core::fixedAttenuation(const Operator& op, const Channel& ch) const {
    int32_t level = op.totalLevel * 4;
    if (op.keyScaleLevel != 0) {
        const int32_t scaled = std::max(0, keyScaleTable[ch.fNumber >> 6] - 8 * (7 - ch.block));
        // Settings 1, 2 and 3 are 3, 1.5 and 6 dB per octave.
        constexpr std::array<int32_t, 4> times = {0, 2, 1, 4};
        level += scaled * times[op.keyScaleLevel];
    }
    return level;
}

void Opl2Core::runEnvelope(Operator& op, const Channel& ch, size_t count, OperatorBlock& block) const {
    const int32_t fixed = fixedAttenuation(op, ch);
    const int32_t tremoloShift = deepTremolo_ ? 2 : 4;
    const bool tremolo = op.tremolo;
    auto levelAt = [&](size_t i) {
        const int32_t level = op.envelope + fixed + (tremolo ? tremolo_[i] >> tremoloShift : 0);
        return std::min(level, silent) * 8;
    };
    bool instant = false;
    uint32_t speed = envelopeSpeed(op, ch, instant);
    const int32_t sustainAt = (op.sustainLevel == 15 ? 31 : op.sustainLevel) << 4;
    // Most of the time an envelope holds its level: it is then the same for the whole block.
    bool holds = false;
    switch (op.stage) {
    case Stage::Attack: holds = speed == 0 && op.envelope > 0; break;
    case Stage::Decay: holds = speed == 0 && op.envelope < sustainAt; break;
    case Stage::Sustain: holds = speed == 0 || op.envelope >= silent; break;
    case Stage::Release: holds = speed == 0 && op.envelope < silent; break;
    case Stage::Off: holds = true; break;
    }
    int32_t loudest = silent * 8;
    if (holds && !tremolo) {
        const int32_t level = levelAt(0);
        std::fill(block.level.begin(), block.level.begin() + static_cast<std::ptrdiff_t>(count), level);
        block.silent = level >= inaudible;
        return;
    }
    if (holds) {
        for (size_t i = 0; i < count; ++i) {
            block.level[i] = levelAt(i);
            loudest = std::min(loudest, block.level[i]);
        }
        block.silent = loudest >= inaudible;
        return;
    }
    uint32_t fraction = envelopeFraction(clock_, speed);
    for (size_t i = 0; i < count; ++i) {
        fraction += speed;
        const int32_t steps = static_cast<int32_t>(fraction >> 15);
        fraction &= 0x7FFF;
        const Stage was = op.stage;
        switch (op.stage) {
        case Stage::Attack:
            if (instant) {
                op.envelope = 0;
            }
            for (int32_t step = 0; step < steps && op.envelope > 0; ++step) {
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
        if (op.stage != was) {
            // The next stage's speed, counted from the next chip sample on.
            speed = envelopeSpeed(op, ch, instant);
            fraction = envelopeFraction(clock_ + static_cast<uint32_t>(i) + 1, speed);
        }
        block.level[i] = levelAt(i);
        loudest = std::min(loudest, block.level[i]);
    }
    block.silent = loudest >= inaudible;
}

uint32_t Opl2Core::phaseIncrement(const Operator& op, const Channel& ch, int32_t vibratoStep) const {
    int32_t fNumber = ch.fNumber;
    if (vibratoStep != 0) {
        const int32_t range = (fNumber >> 7) & 7;
        const int32_t size = (range * std::abs(vibratoStep)) >> (deepVibrato_ ? 1 : 2);
        fNumber += vibratoStep < 0 ? -size : size;
    }
    return ((static_cast<uint32_t>(fNumber) << ch.block) * multipleTimesTwo[op.multiple]) >> 1;
}

void Opl2Core::runPhase(Operator& op, const Channel& ch, size_t count, OperatorBlock* block) const {
    if (!op.vibrato) {
        const uint32_t increment = phaseIncrement(op, ch, 0);
        if (block == nullptr) {
            op.phase = static_cast<uint32_t>((op.phase + static_cast<uint64_t>(increment) * count) & 0xFFFFF);
            return;
        }
        uint32_t phase = op.phase;
        for (size_t i = 0; i < count; ++i) {
            phase = (phase + increment) & 0xFFFFF;
            block->phase[i] = static_cast<int32_t>(phase >> 10);
        }
        op.phase = phase;
        return;
    }
    std::array<uint32_t, 8> increments{};
    for (size_t step = 0; step < 8; ++step) {
        increments[step] = phaseIncrement(op, ch, vibratoSteps[step]);
    }
    uint32_t phase = op.phase;
    for (size_t i = 0; i < count; ++i) {
        phase = (phase + increments[((clock_ + static_cast<uint32_t>(i)) >> 10) & 7]) & 0xFFFFF;
        if (block != nullptr) {
            block->phase[i] = static_cast<int32_t>(phase >> 10);
        }
    }
    op.phase = phase;
}

void Opl2Core::renderChannel(int32_t index, size_t count, int32_t* sum) {
    const Channel& ch = channels_[index];
    Operator& modulator = ops_[index * 2];
    Operator& carrier = ops_[index * 2 + 1];
    OperatorBlock& m = blocks_[index * 2];
    OperatorBlock& c = blocks_[index * 2 + 1];
    const bool feedback = ch.feedback != 0;
    // The modulator is run where it is heard, or where its own past output feeds it back; where
    // it is neither, only its last two samples are made, which a later feedback would start from.
    const bool runModulator = !m.silent && (ch.additive || !c.silent || feedback);
    const size_t choice = (feedback ? 8 : 0) | (ch.additive ? 4 : 0) | (runModulator ? 2 : 0) | (c.silent ? 0 : 1);
    const uint16_t* modulatorWave = tables_->wave[waveformEnable_ ? modulator.waveform : 0].data();
    const uint16_t* carrierWave = tables_->wave[waveformEnable_ ? carrier.waveform : 0].data();
    const int32_t outBefore = modulator.out;
    pairBlockFor[choice](*tables_,
                         modulatorWave,
                         carrierWave,
                         m.phase.data(),
                         m.level.data(),
                         c.phase.data(),
                         c.level.data(),
                         9 - ch.feedback,
                         modulator.out,
                         modulator.previous,
                         count,
                         sum);
    if (!runModulator && !m.silent) {
        // Heard nowhere and fed back nowhere: its output depends on phase and level alone.
        const size_t last = count - 1;
        modulator.previous =
            count >= 2 ? opl2Sample(*tables_, modulatorWave, m.phase[last - 1], m.level[last - 1]) : outBefore;
        modulator.out = opl2Sample(*tables_, modulatorWave, m.phase[last], m.level[last]);
    }
}

void Opl2Core::renderRhythm(size_t count, int32_t* sum) {
    // The hi-hat, snare and cymbal take their phase from bits of the hi-hat's and the cymbal's
    // oscillators and from the noise generator rather than from a sine turn.
    std::array<int32_t, blockSize> drums{};
    renderChannel(6, count, drums.data());
    const OperatorBlock& hiHat = blocks_[14];
    const OperatorBlock& snare = blocks_[15];
    const OperatorBlock& tom = blocks_[16];
    const OperatorBlock& cymbal = blocks_[17];
    auto waveOf = [&](size_t slot) { return tables_->wave[waveformEnable_ ? ops_[slot].waveform : 0].data(); };
    const uint16_t* hiHatWave = waveOf(14);
    const uint16_t* snareWave = waveOf(15);
    const uint16_t* tomWave = waveOf(16);
    const uint16_t* cymbalWave = waveOf(17);
    // The hi-hat's and the tom-tom's operators are their channels' modulators: what they last
    // played is what a feedback starts from should the rhythm section be turned off.
    int32_t hiHatOut = 0, tomOut = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t hat = static_cast<uint32_t>(hiHat.phase[i]), cym = static_cast<uint32_t>(cymbal.phase[i]);
        const uint32_t noise = static_cast<uint32_t>(noiseBits_[i]);
        const uint32_t ring = (((hat >> 2) ^ (hat >> 7)) | (hat >> 3) | ((cym >> 3) ^ (cym >> 5))) & 1;
        int32_t sample = drums[i];
        if (!hiHat.silent) {
            const int32_t phase = static_cast<int32_t>(ring << 9 | ((ring ^ noise) ? 0xD0 : 0x34));
            hiHatOut = opl2Sample(*tables_, hiHatWave, phase, hiHat.level[i]);
            sample += hiHatOut;
        }
        if (!snare.silent) {
            const uint32_t snareBit = (hat >> 8) & 1;
            const int32_t phase = static_cast<int32_t>(snareBit << 9 | (snareBit ^ noise) << 8);
            sample += opl2Sample(*tables_, snareWave, phase, snare.level[i]);
        }
        if (!tom.silent) {
            tomOut = opl2Sample(*tables_, tomWave, tom.phase[i], tom.level[i]);
            sample += tomOut;
        }
        if (!cymbal.silent) {
            sample += opl2Sample(*tables_, cymbalWave, static_cast<int32_t>(ring << 9 | 0x100), cymbal.level[i]);
        }
        // The rhythm section sounds at twice a melodic channel's level.
        sum[i] += sample * 2;
    }
    ops_[14].out = hiHatOut;
    ops_[16].out = tomOut;
}

void Opl2Core::renderChip(size_t count, int32_t* sum) {
    if (count == 0) {
        return;
    }
    std::fill(sum, sum + count, 0);
    bool anyTremolo = false;
    for (const Operator& op : ops_) {
        anyTremolo = anyTremolo || (op.tremolo && op.stage != Stage::Off);
    }
    if (anyTremolo) {
        int32_t triangle = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t clock = clock_ + static_cast<uint32_t>(i);
            if (i == 0 || (clock & 63) == 0) {
                const int32_t position = static_cast<int32_t>((clock >> 6) % 210);
                triangle = position < 105 ? position : 209 - position;
            }
            tremolo_[i] = triangle;
        }
    }
    // Every envelope and every oscillator that can be heard again moves on, whether or not its
    // channel sounds now; an operator at rest is started afresh by its next key-on.
    bool rhythmSounds = false;
    for (size_t slot = 0; slot < ops_.size(); ++slot) {
        Operator& op = ops_[slot];
        OperatorBlock& block = blocks_[slot];
        const Channel& ch = channels_[slot / 2];
        const bool rhythmSlot = rhythm_ && slot >= 12;
        if (op.stage == Stage::Off) {
            block.silent = true;
            if (phaseAlwaysRuns(slot)) {
                runPhase(op, ch, count, rhythmSlot ? &block : nullptr);
            }
            continue;
        }
        runEnvelope(op, ch, count, block);
        rhythmSounds = rhythmSounds || (rhythmSlot && !block.silent);
        const bool phaseNeeded = !block.silent || (rhythmSlot && phaseAlwaysRuns(slot));
        runPhase(op, ch, count, phaseNeeded ? &block : nullptr);
    }
    for (int32_t index = 0; index < (rhythm_ ? 6 : 9); ++index) {
        if (!blocks_[index * 2].silent || !blocks_[index * 2 + 1].silent) {
            renderChannel(index, count, sum);
        } else {
            // Both silent the whole block: every sample of both is 0.
            Operator& modulator = ops_[index * 2];
            modulator.previous = count >= 2 ? 0 : modulator.out;
            modulator.out = 0;
        }
    }
    // A 23-bit shift register makes the rhythm noise.
    for (size_t i = 0; i < count; ++i) {
        noiseBits_[i] = static_cast<int32_t>(noise_ & 1);
        const uint32_t bit = ((noise_ >> 22) ^ (noise_ >> 8) ^ (noise_ >> 7) ^ noise_) & 1;
        noise_ = ((noise_ << 1) | bit) & 0x7FFFFF;
    }
    if (rhythm_) {
        if (rhythmSounds) {
            renderRhythm(count, sum);
        } else {
            Operator& bassModulator = ops_[12];
            bassModulator.previous = count >= 2 ? 0 : bassModulator.out;
            bassModulator.out = 0;
            ops_[14].out = 0;
            ops_[16].out = 0;
        }
    }
    clock_ += static_cast<uint32_t>(count);
}

void Opl2Core::generate(int16_t* out, size_t frames) {
    const uint64_t rate = static_cast<uint64_t>(outputRate_);
    // The chip samples these frames take, made a block at a time as the frames reach them.
    uint64_t unmade = (position_ + frames * static_cast<uint64_t>(chipRate)) / rate;
    size_t made = 0, taken = 0;
    for (size_t i = 0; i < frames; ++i) {
        position_ += chipRate;
        while (position_ >= rate) {
            position_ -= rate;
            if (taken == made) {
                made = static_cast<size_t>(std::min<uint64_t>(blockSize, unmade));
                unmade -= made;
                taken = 0;
                renderChip(made, chipSamples_.data());
            }
            last_ = next_;
            next_ = chipSamples_[taken++];
        }
        // The product stays far inside a double's 53 bits, so its quotient truncates as the
        // integer division would.
        const double step = static_cast<double>(static_cast<int64_t>(next_ - last_) * static_cast<int64_t>(position_));
        const int64_t between = last_ + static_cast<int64_t>(step / static_cast<double>(rate));
        out[i] = static_cast<int16_t>(std::clamp<int64_t>(between, -32768, 32767));
    }
}
