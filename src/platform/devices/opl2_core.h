// The project's own OPL2 synthesis: nine two-operator channels and the rhythm section, run at
// the chip's own rate (its 3.58 MHz clock / 72) and resampled to the output rate. The chip is
// run a block of samples at a time, each operator through its whole block before the next, and
// an operator that cannot be heard is not run at all; the samples are those of running every
// operator one chip sample at a time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

struct Opl2Tables;

class Opl2Core {
public:
    // The chip's sample rate in hertz.
    static constexpr int32_t chipRate = 49716;

    explicit Opl2Core(int32_t outputRate = chipRate);
    // Power-on state: every register 0, every envelope silent.
    void reset();
    // One register write (index 0x00-0xFF).
    void write(uint8_t index, uint8_t value);
    // Renders frames of mono 16-bit output at the output rate.
    void generate(int16_t* out, size_t frames);
    int32_t outputRate() const { return outputRate_; }

private:
    // Chip samples run at a time: a few milliseconds, short enough for the blocks to stay in cache.
    static constexpr size_t blockSize = 256;
    enum class Stage : uint8_t { Attack, Decay, Sustain, Release, Off };
    struct Operator {
        // Register fields.
        bool tremolo = false, vibrato = false, sustained = false, keyScaleRate = false;
        uint8_t multiple = 0, keyScaleLevel = 0, totalLevel = 0;
        uint8_t attack = 0, decay = 0, sustainLevel = 0, release = 0, waveform = 0;
        // Running state.
        uint32_t phase = 0;     // 20 bits, the top 10 index one turn of the wave
        int32_t envelope = 511; // attenuation, 9 bits of 0.1875 dB
        Stage stage = Stage::Off;
        bool keyed = false;
        uint8_t keyMask = 0; // 1 the channel's key bit, 2 the rhythm register
        int32_t out = 0, previous = 0;
    };
    struct Channel {
        uint16_t fNumber = 0;
        uint8_t block = 0, feedback = 0;
        bool additive = false, keyOn = false;
    };
    // One operator's inputs over a block: its attenuation (times 8) and its phase's top 10 bits
    // for each chip sample, and whether every one of those samples is silent.
    struct OperatorBlock {
        std::array<int32_t, blockSize> level{};
        std::array<int32_t, blockSize> phase{};
        bool silent = true;
    };

    void writeOperator(int32_t slot, uint8_t base, uint8_t value);
    void setKey(Operator& op, bool on, int32_t bit);
    uint32_t envelopeSpeed(const Operator& op, const Channel& ch, bool& instant) const;
    void runEnvelope(Operator& op, const Channel& ch, size_t count, OperatorBlock& block) const;
    void runPhase(Operator& op, const Channel& ch, size_t count, OperatorBlock* block) const;
    uint32_t phaseIncrement(const Operator& op, const Channel& ch, int32_t vibratoStep) const;
    int32_t fixedAttenuation(const Operator& op, const Channel& ch) const;
    void renderChannel(int32_t index, size_t count, int32_t* sum);
    void renderRhythm(size_t count, int32_t* sum);
    void renderChip(size_t count, int32_t* sum);

    int32_t outputRate_;
    const Opl2Tables* tables_;
    std::array<Operator, 18> ops_{};
    std::array<Channel, 9> channels_{};
    bool waveformEnable_ = false, noteSelect_ = false;
    bool deepTremolo_ = false, deepVibrato_ = false, rhythm_ = false;
    uint8_t rhythmKeys_ = 0;
    // Chip samples made since power-on: the envelopes, the vibrato and the tremolo count them.
    uint32_t clock_ = 0;
    uint32_t noise_ = 1;
    // Resampling: the previous and the newest chip sample and where the output stands between them.
    int32_t last_ = 0, next_ = 0;
    uint64_t position_ = 0; // in 1/outputRate steps of chip samples, scaled by outputRate
    // Scratch of one block: each operator's inputs, the tremolo's depth, the rhythm noise, the sum.
    std::array<OperatorBlock, 18> blocks_{};
    std::array<int32_t, blockSize> tremolo_{};
    std::array<int32_t, blockSize> noiseBits_{};
    std::array<int32_t, blockSize> chipSamples_{};
};
