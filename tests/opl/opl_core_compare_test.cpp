// The project's own OPL2 core, the desktop's and the browser's, against the transistor-level
// model it was measured by: the same register streams rendered by both chips and compared by
// what a listener hears, pitch, envelope timing and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>
#include "platform/devices/opl2_chip.h"
#include "platform/devices/sound_devices.h"
#include "sound/fm_driver.h"

namespace {

// Frames per second of every render here. Times in seconds are multiplied by it to give sample
// positions, and 10 ms is 480 samples.
constexpr int32_t rate = 48000;
using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

// The register writes a piece of the game's own sound code makes, read from the port journal.
Writes writesOf(const std::function<void()>& code) {
    std::vector<OplPortAccess> accesses;
    // The journal points at a local vector, so it has to be taken off again before this function
    // returns.
    soundDevices().opl.setJournal(&accesses);
    code();
    soundDevices().opl.setJournal(nullptr);
    Writes writes;
    // A data write goes to the register selected last, so the index is carried along: index 0x20
    // followed by data 0x01 becomes the pair {0x20, 0x01}. Accesses of any other kind are dropped.
    uint8_t index = 0;
    for (const OplPortAccess& access : accesses) {
        if (access.kind == OplPortAccess::Index) {
            index = access.value;
        } else if (access.kind == OplPortAccess::Data) {
            writes.emplace_back(index, access.value);
        }
    }
    return writes;
}

// One sound: set-up writes, the key-on writes, how long it is held, the key-off writes and the
// tail after them. `period` is the repetition time the chip should give it in seconds (0 for noise).
struct Sound {
    std::string name;
    Writes setup, keyOn;
    double held = 0.4;
    Writes keyOff;
    double tail = 0.3;
    double period = 0.0;
};

// Both cores' output of one sound.
struct Renders {
    std::vector<int16_t> reference, own;
    // One position serves both vectors, because both chips render the same number of frames in
    // each run.
    size_t keyOffAt = 0;
};

// Plays one sound on two newly opened chips in step: set-up, 0.05 s of lead-in, key-on, the held
// part, key-off, the tail. Each write reaches both chips between the same two frames, so equal
// positions in the two results can be compared.
Renders renderBoth(const Sound& sound) {
    Opl2Chip reference(OplCore::Nuked);
    reference.open(rate);
    Opl2Chip own(OplCore::Own);
    own.open(rate);
    auto apply = [&](const Writes& writes) {
        for (auto [index, value] : writes) {
            for (Opl2Chip* chip : {&reference, &own}) {
                // Port 0x388 selects the register and 0x389 takes its value, so the order of these
                // two writes matters.
                chip->writePort(0x388, index);
                chip->writePort(0x389, value);
            }
        }
    };
    Renders result;
    auto run = [&](double seconds) {
        const size_t frames = static_cast<size_t>(seconds * rate);
        for (auto [chip, samples] : {std::pair{&reference, &result.reference}, std::pair{&own, &result.own}}) {
            std::vector<int32_t> mixed(frames, 0);
            chip->render(mixed.data(), frames);
            for (int32_t sample : mixed) {
                // Clamped before narrowing, so that a sum beyond 16 bits saturates instead of
                // wrapping round.
                samples->push_back(static_cast<int16_t>(std::clamp(sample, -32768, 32767)));
            }
        }
    };
    apply(sound.setup);
    run(0.05);
    apply(sound.keyOn);
    run(sound.held);
    // Taken after the held part and before the tail, so it is the first sample that the key-off
    // can affect.
    result.keyOffAt = result.reference.size();
    apply(sound.keyOff);
    run(sound.tail);
    return result;
}

double rmsOf(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    // A range running past the end is cut to the samples there are, and an empty one gives 0
    // instead of a division by zero.
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Below an amplitude of 4 both cores are as good as silent; the transistor-level one never quite gets to 0.
double decibels(double value) { return 20.0 * std::log10(std::max(value, 4.0)); }

// Repetition rate near the expected one: the best normalised autocorrelation lag within 4 %.
double measuredFrequency(const std::vector<int16_t>& s, size_t from, size_t to, double period) {
    // For F-number 580 in block 4, about 440 Hz, the period is 109.09 samples and the lags tried
    // run from 104 to 114.
    const double expected = period * rate;
    const size_t lo = static_cast<size_t>(expected * 0.96), hi = static_cast<size_t>(expected * 1.04) + 1;
    auto match = [&](size_t lag) {
        double product = 0.0, first = 0.0, second = 0.0;
        for (size_t i = from; i + lag < to; ++i) {
            product += static_cast<double>(s[i]) * s[i + lag];
            first += static_cast<double>(s[i]) * s[i];
            second += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        // Dividing by the energy of both stretches makes 1 a perfect match whatever the loudness,
        // so a decaying note can still be measured. The small constant keeps silence from giving 0
        // / 0.
        return product / std::sqrt(first * second + 1e-9);
    };
    size_t best = lo;
    // Lower than any normalised match, which cannot go below -1, so the first lag is taken in any
    // case.
    double bestMatch = -2.0;
    for (size_t lag = lo; lag <= hi; ++lag) {
        const double m = match(lag);
        if (m > bestMatch) {
            bestMatch = m;
            best = lag;
        }
    }
    // Whole lags are too coarse: from 109 to 110 samples is about 16 cents, against a tolerance of
    // 5. The top of a parabola through the best match and its two neighbours gives the fraction of
    // a sample. At the edge of the range that top can lie far off, hence the limit of half a
    // sample.
    const double a = match(best - 1), b = bestMatch, c = match(best + 1);
    const double denominator = a - 2.0 * b + c;
    const double offset = denominator != 0.0 ? std::clamp(0.5 * (a - c) / denominator, -0.5, 0.5) : 0.0;
    return rate / (static_cast<double>(best) + offset);
}

// What is compared of one render.
struct Traits {
    double frequency = 0.0; // Hz, 0 for noise
    double level = 0.0;     // dB of the loudest 10 ms while keyed
    double attack = 0.0;    // ms from key-on until within 3 dB of that
    double release = 0.0;   // ms from key-off until 30 dB below the level at key-off (or the end)
    double wobble = 0.0;    // dB between the loudest and the quietest 10 ms of the held part's second half
    double vibrato = 0.0;   // cents between the highest and the lowest 40 ms of the same stretch
};

// Measures one render in 10 ms blocks. The held part must last at least 80 ms when a pitch is
// measured: its second half has to hold a whole 40 ms window, or high stays 0 and the vibrato has
// no meaning.
Traits traitsOf(const std::vector<int16_t>& s, size_t keyOnAt, size_t keyOffAt, double period) {
    const size_t block = rate / 100;
    Traits t;
    double peak = 0.0;
    for (size_t at = keyOnAt; at + block <= keyOffAt; at += block) peak = std::max(peak, rmsOf(s, at, at + block));
    t.level = decibels(peak);
    // The block moves on by a tenth of its length, so the attack is found to 1 ms. Time counts to
    // the middle of the block, which makes 5 ms the shortest attack that can be reported.
    for (size_t at = keyOnAt; at + block <= keyOffAt; at += block / 10) {
        if (decibels(rmsOf(s, at, at + block)) >= t.level - 3.0) {
            t.attack = 1000.0 * static_cast<double>(at + block / 2 - keyOnAt) / rate;
            break;
        }
    }
    // The release is measured from the level just before key-off and not from the peak, so that a
    // decay during the held part does not count towards the 30 dB.
    const double atOff = decibels(rmsOf(s, keyOffAt - block, keyOffAt));
    // Stands when the drop is not found within the tail. As decibels() gives no less than about 12
    // dB, a sound under some 42 dB at key-off also ends up with the whole tail.
    t.release = 1000.0 * static_cast<double>(s.size() - keyOffAt) / rate;
    for (size_t at = keyOffAt; at + block <= s.size(); at += block / 10) {
        if (decibels(rmsOf(s, at, at + block)) < atOff - 30.0) {
            t.release = 1000.0 * static_cast<double>(at + block / 2 - keyOffAt) / rate;
            break;
        }
    }
    double loud = -200.0, quiet = 200.0;
    // The second half leaves the attack, and much of the decay, out of the wobble and pitch
    // measurements.
    const size_t half = (keyOnAt + keyOffAt) / 2;
    for (size_t at = half; at + block <= keyOffAt; at += block) {
        const double level = decibels(rmsOf(s, at, at + block));
        loud = std::max(loud, level);
        quiet = std::min(quiet, level);
    }
    t.wobble = loud - quiet;
    // The peak here is a plain amplitude, not decibels. Noise and near silence keep frequency and
    // vibrato at 0.
    if (period > 0.0 && peak > 30.0) {
        t.frequency = measuredFrequency(s, half, keyOffAt, period);
        double high = 0.0, low = 1e9;
        // Windows of 40 ms, each starting 10 ms after the last, are short enough to follow the
        // swing of a vibrato that one measurement over the whole half would average out.
        for (size_t at = half; at + 4 * block <= keyOffAt; at += block) {
            const double f = measuredFrequency(s, at, at + 4 * block, period);
            high = std::max(high, f);
            low = std::min(low, f);
        }
        t.vibrato = 1200.0 * std::log2(high / low);
    }
    return t;
}

// 1200 cents make an octave. A missing frequency on either side gives 0, so a silent core shows up
// in the level comparison and not in this one.
double cents(double a, double b) { return a > 0.0 && b > 0.0 ? 1200.0 * std::log2(a / b) : 0.0; }

// The chip's tone for an F-number and block, in hertz.
double chipHertz(int32_t fNumber, int32_t block) { return fNumber * 49716.0 / std::ldexp(1.0, 20 - block); }

// Writes that key channel 1 with this F-number and block, and release it.
Writes keyWrites(int32_t fNumber, int32_t block, bool on) {
    // 0xA0 takes the low eight bits of the F-number; 0xB0 takes its top two, the block from bit 2
    // and the key-on bit 0x20. 580 is 0x244, so with block 4 the writes are 0x44 and 0x32, and
    // 0x12 for the release. Key-off repeats the pitch, so the tail does not change note.
    return {{0xA0, static_cast<uint8_t>(fNumber & 0xFF)},
            {0xB0, static_cast<uint8_t>((on ? 0x20 : 0) | block << 2 | (fNumber >> 8))}};
}

// A plain two-operator voice on channel 1 with one setting changed.
Sound sweepSound(const std::string& name, const Writes& change, double period = 0.0) {
    Sound sound;
    sound.name = name;
    // Registers ending in 0 belong to the modulator and those ending in 3 to the carrier. Bit 0x20
    // in 0x23 holds the carrier at its sustain level until key-off; 0x01 gets the same bit value
    // to enable the waveform selection.
    sound.setup = {{0x01, 0x20},
                   {0x20, 0x01},
                   {0x23, 0x21},
                   {0x40, 0x10},
                   {0x43, 0x00},
                   {0x60, 0xF4},
                   {0x63, 0xF4},
                   {0x80, 0x24},
                   {0x83, 0x24},
                   {0xE0, 0},
                   {0xE3, 0},
                   {0xC0, 0x00}};
    // The change goes after the defaults, so a register written twice ends up with the changed
    // value.
    sound.setup.insert(sound.setup.end(), change.begin(), change.end());
    sound.keyOn = keyWrites(580, 4, true);
    sound.keyOff = keyWrites(580, 4, false);
    sound.period = period > 0.0 ? period : 1.0 / chipHertz(580, 4);
    return sound;
}

std::vector<Sound> gameSounds() {
    std::vector<Sound> sounds;
    // Every sound is rendered on new chips, so each one has to bring the driver's reset and
    // percussion set-up with it.
    const Writes reset = writesOf([] {
        fmReset();
        fmSetupPercussion();
    });
    // Each effect channel as the game loads and plays it (carrier waveform as the game sets it).
    struct Effect {
        const char* name;
        int32_t channel;
        uint8_t waveform;
        double frequency;
        // The drones repeat once in two periods of the chip's tone, so the lag search has to be
        // centred on twice the length.
        double periodTurns; // the tone's repetition in chip-tone periods
        double held;
    };
    const Effect effects[] = {
        {"engine drone 130 Hz", 1, 1, 130.0, 2.0, 0.4},
        {"engine drone 220 Hz", 1, 1, 220.0, 2.0, 0.4},
        {"skid", 2, 2, 650.0, 1.0, 0.4},
        {"turbo whistle", 3, 0, 900.0, 1.0, 3.0},
        {"beep", 4, 2, 1760.0, 1.0, 0.4},
    };
    for (const Effect& effect : effects) {
        Sound sound;
        sound.name = effect.name;
        sound.setup = reset;
        sound.held = effect.held;
        const Writes patch = writesOf([&] { fmLoadPatch(effect.channel, effect.waveform); });
        sound.setup.insert(sound.setup.end(), patch.begin(), patch.end());
        double frequency = effect.frequency;
        const FmPitch pitch = fmPitchFor(frequency);
        sound.keyOn = writesOf([&] { fmSetFrequency(effect.channel, 1, pitch.fNumber, pitch.block); });
        sound.keyOff = writesOf([&] { fmSetFrequency(effect.channel, 0, pitch.fNumber, pitch.block); });
        // Worked out from the F-number and block actually written, not from the requested
        // frequency, which they can only approximate.
        sound.period = effect.periodTurns / chipHertz(pitch.fNumber, pitch.block);
        sounds.push_back(sound);
    }
    // The period stays 0, as noise has no pitch to find; this sound is compared by level, envelope
    // times and wobble.
    Sound crash;
    crash.name = "crash (bass drum and snare)";
    crash.setup = reset;
    crash.keyOn = writesOf([] { fmPercussionKey(true); });
    crash.held = 0.2;
    crash.keyOff = writesOf([] { fmPercussionKey(false); });
    crash.tail = 0.6;
    sounds.push_back(crash);
    return sounds;
}

std::vector<Sound> sweepSounds() {
    std::vector<Sound> sounds;
    const double base = 1.0 / chipHertz(580, 4);
    for (int32_t multiple : {0, 1, 2, 3, 5, 10, 15}) {
        // Multiple 0 means half the tone, so the wave takes twice as long to repeat. With the
        // higher multiples the base period still fits: at 3 it holds three whole cycles.
        const double period = multiple == 0 ? 2.0 * base : base;
        sounds.push_back(
            sweepSound("carrier multiple " + std::to_string(multiple),
                       {{0x23, static_cast<uint8_t>(0x20 | multiple)}, {0x20, static_cast<uint8_t>(multiple)}},
                       period));
    }
    // The level bits attenuate: 0x00 modulates most and 0x3F least.
    for (int32_t level : {0x00, 0x10, 0x20, 0x3F}) {
        sounds.push_back(sweepSound("modulator level " + std::to_string(level), {{0x40, static_cast<uint8_t>(level)}}));
    }
    // The top two bits are the key scale level and the lower six the attenuation, so 0x88 is
    // scaling 2 with level 8.
    for (int32_t level : {0x04, 0x10, 0x88, 0xC8}) {
        sounds.push_back(
            sweepSound("carrier level/ksl " + std::to_string(level), {{0x43, static_cast<uint8_t>(level)}}));
    }
    // Takes 1, 4 and 7. The shift leaves bit 0 clear, which keeps the modulator modulating; the
    // additive case below sets that bit.
    for (int32_t feedback = 1; feedback <= 7; feedback += 3) {
        sounds.push_back(
            sweepSound("feedback " + std::to_string(feedback), {{0xC0, static_cast<uint8_t>(feedback << 1)}}));
    }
    sounds.push_back(sweepSound("additive", {{0xC0, 0x01}, {0x40, 0x08}}));
    for (int32_t wave = 0; wave < 4; ++wave) {
        sounds.push_back(sweepSound("carrier waveform " + std::to_string(wave), {{0xE3, static_cast<uint8_t>(wave)}}));
    }
    // The enable bit is cleared after the set-up has set it, so both cores should ignore the
    // selected waveform 3 and play a sine.
    sounds.push_back(sweepSound("waveform without enable", {{0xE3, 3}, {0x01, 0x00}}));
    for (int32_t attack : {0x4, 0x6, 0x8, 0xA}) {
        sounds.push_back(
            sweepSound("attack " + std::to_string(attack), {{0x63, static_cast<uint8_t>(attack << 4 | 4)}}));
    }
    for (int32_t decay : {0x2, 0x4, 0x6}) {
        Sound s = sweepSound("decay " + std::to_string(decay) + " to level 5",
                             {{0x63, static_cast<uint8_t>(0xF0 | decay)}, {0x83, 0x54}});
        // Held longer so that the slow decays have time to show before key-off.
        s.held = 1.0;
        sounds.push_back(s);
    }
    for (int32_t release : {0x3, 0x5, 0x7, 0x9}) {
        Sound s = sweepSound("release " + std::to_string(release), {{0x83, static_cast<uint8_t>(0x20 | release)}});
        // The slow releases need a longer tail to fall by the 30 dB that the measurement looks
        // for.
        s.tail = 1.5;
        sounds.push_back(s);
    }
    // These two differ in bit 0x20 of 0x23 alone: without it the carrier goes on fading while the
    // key is down, with it the level is held.
    sounds.push_back(sweepSound("percussive decay", {{0x23, 0x01}, {0x83, 0x26}}));
    sounds.push_back(sweepSound("sustained", {{0x23, 0x21}, {0x83, 0x26}}));
    sounds.push_back(sweepSound("key scale rate", {{0x23, 0x31}, {0x63, 0x74}}));
    // Bit 0x40 switches on vibrato for an operator, and the same bit in 0xBD makes it deep. One
    // second held leaves half a second to measure, about three swings of the chip's vibrato.
    Sound vibrato = sweepSound("vibrato deep", {{0x23, 0x61}, {0x20, 0x41}, {0xBD, 0x40}});
    vibrato.held = 1.0;
    sounds.push_back(vibrato);
    Sound shallowVibrato = sweepSound("vibrato shallow", {{0x23, 0x61}, {0x20, 0x41}, {0xBD, 0x00}});
    shallowVibrato.held = 1.0;
    sounds.push_back(shallowVibrato);
    // Tremolo is set on the carrier, the operator that is heard, so it appears as wobble in the
    // level.
    Sound tremolo = sweepSound("tremolo deep", {{0x23, 0xA1}, {0xBD, 0x80}});
    tremolo.held = 1.0;
    sounds.push_back(tremolo);
    Sound shallow = sweepSound("tremolo shallow", {{0x23, 0xA1}, {0xBD, 0x00}});
    shallow.held = 1.0;
    sounds.push_back(shallow);
    return sounds;
}

// Envelope times may differ by the milliseconds or by the share of the reference's time, whichever
// is larger: an attack of 20 ms allows 8 ms, one of 100 ms allows 15.
struct Tolerance {
    double cents = 5.0, levelDb = 1.5, attackMs = 8.0, attackShare = 0.15, releaseShare = 0.15, releaseMs = 15.0,
           wobbleDb = 1.5, vibratoCents = 4.0;
};

void compareAndTable(const std::vector<Sound>& sounds, const char* title) {
    const Tolerance tolerance;
    std::printf("%s (nuked / own, or the own core's difference)\n%-30s %8s %7s %11s %13s %11s %9s %11s\n",
                title,
                "sound",
                "Hz",
                "cents",
                "level dB",
                "attack ms",
                "release ms",
                "wobble",
                "vibrato");
    for (const Sound& sound : sounds) {
        const Renders r = renderBoth(sound);
        // Has to equal the lead-in that renderBoth runs before the key-on, 2400 samples, or all
        // attack times shift.
        const size_t keyOnAt = static_cast<size_t>(0.05 * rate);
        const Traits d = traitsOf(r.reference, keyOnAt, r.keyOffAt, sound.period);
        const Traits o = traitsOf(r.own, keyOnAt, r.keyOffAt, sound.period);
        std::printf("%-30s %8.1f %+7.2f %4.1f/%+5.2f %6.1f/%6.1f %5.0f/%5.0f %4.1f/%4.1f %5.1f/%5.1f\n",
                    sound.name.c_str(),
                    d.frequency,
                    cents(o.frequency, d.frequency),
                    d.level,
                    o.level - d.level,
                    d.attack,
                    o.attack,
                    d.release,
                    o.release,
                    d.wobble,
                    o.wobble,
                    d.vibrato,
                    o.vibrato);
        SCOPED_TRACE(sound.name);
        // EXPECT and not ASSERT, so that one sound out of tolerance does not cut the table short
        // for those after it.
        EXPECT_NEAR(cents(o.frequency, d.frequency), 0.0, tolerance.cents);
        EXPECT_NEAR(o.level, d.level, tolerance.levelDb);
        EXPECT_NEAR(o.attack, d.attack, std::max(tolerance.attackMs, d.attack * tolerance.attackShare));
        EXPECT_NEAR(o.release, d.release, std::max(tolerance.releaseMs, d.release * tolerance.releaseShare));
        EXPECT_NEAR(o.wobble, d.wobble, tolerance.wobbleDb);
        EXPECT_NEAR(o.vibrato, d.vibrato, tolerance.vibratoCents);
    }
}

} // namespace

TEST(OplCoreCompare, TheGamesEffectsSoundAlikeOnBothCores) { compareAndTable(gameSounds(), "game effects"); }

// These voices are written straight to the registers, without the game's driver, so a failure here
// points to a chip setting and not to a patch.
TEST(OplCoreCompare, EveryOperatorSettingTheGameUsesSoundsAlikeOnBothCores) {
    compareAndTable(sweepSounds(), "operator sweep");
}
