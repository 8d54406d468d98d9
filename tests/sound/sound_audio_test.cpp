// What the player sounds like: the mixed output of the emulated chip and speaker, captured.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/console.h"
#include "platform/devices/sound_devices.h"
#include "sound/fm_driver.h"
#include "sound/sound_state.h"
#include "sound_test_support.h"

namespace {

class SoundOutput : public ::testing::Test {
protected:
    void setUpWith(int32_t device) { freshSoundSetup(state, device); }
    SoundChannel& channel(int n) { return state.channels[n - 1]; }
    SoundState state;
};

// The tone the chip makes for an F-number and block.
double chipHertz(const FmPitch& pitch) { return pitch.fNumber * 49716.0 / std::ldexp(1.0, 20 - pitch.block); }

} // namespace

TEST_F(SoundOutput, EngineDroneFollowsTheFrequencyRule) {
    setUpWith(1);
    // The cab's engine at speeds 0.5 and 2.0: 60 x speed + 100 hertz on channel 2.
    for (double speed : {0.5, 2.0}) {
        channel(2).frequency = 60.0 * speed + 100.0;
        channel(2).keyOn = -1;
        updateSound(state);
        double frequency = channel(2).frequency;
        const double carrier = chipHertz(fmPitchFor(frequency));
        const std::vector<int16_t> sound = captureFrames(static_cast<size_t>(captureRate()) / 5);
        // The modulator runs at half the carrier, so the drone repeats at half the chip's tone,
        // and its strongest partial is a harmonic of that.
        const double drone = carrier / 2.0;
        EXPECT_NEAR(fundamentalFrequency(sound, captureRate(), 12.0, 40.0), drone, drone * 0.005) << speed;
        const double strongest = dominantFrequency(sound, captureRate(), 10.0, 1000.0);
        EXPECT_NEAR(strongest / drone, std::round(strongest / drone), 0.05) << speed;
        EXPECT_GT(rms(sound, 0, sound.size()), 100.0) << speed; // the carrier attacks slowly
    }
}

TEST_F(SoundOutput, CrashSoundsOnceAndThenDiesAway) {
    setUpWith(1);
    const std::vector<int16_t> before = captureFrames(captureRate() / 20);
    channel(6).keyOn = -1;
    updateSound(state);
    const std::vector<int16_t> hit = captureFrames(captureRate() / 20);
    ASSERT_EQ(channel(6).startMarker, 1.0);
    channel(6).keyOn = 0; // the one-shot rule: lowered once the marker shows it started
    updateSound(state);
    std::vector<int16_t> tail;
    for (int frame = 0; frame < 50; ++frame) { // a second of frames at 50 per second
        updateSound(state);
        const std::vector<int16_t> part = captureFrames(captureRate() / 50);
        tail.insert(tail.end(), part.begin(), part.end());
    }
    // The idle rhythm section leaves only a faint hiss (about -73 dB).
    EXPECT_LT(rms(before, 0, before.size()), 30.0);
    EXPECT_GT(rms(hit, 0, hit.size()), 300.0);
    const size_t tenth = tail.size() / 10;
    EXPECT_LT(rms(tail, tail.size() - tenth, tail.size()), rms(hit, 0, hit.size()) / 100.0);
}

TEST_F(SoundOutput, SpeakerSoundsHalfTheEngineFrequencyWithoutClicks) {
    setUpWith(2);
    channel(2).frequency = 200.0;
    channel(2).keyOn = -1;
    updateSound(state);
    const std::vector<int16_t> tone = captureFrames(static_cast<size_t>(captureRate()) / 2);
    EXPECT_NEAR(dominantFrequency(tone, captureRate(), 20.0, 400.0), 100.0, 0.5);
    // The tone fades in: the first sample is near silence, not a full step.
    EXPECT_LT(std::abs(tone[0]), 200);
    channel(2).keyOn = 0;
    updateSound(state);
    // It fades out over a couple of milliseconds instead of being cut off.
    const size_t millisecond = static_cast<size_t>(captureRate()) / 1000;
    const std::vector<int16_t> after = captureFrames(static_cast<size_t>(captureRate()) / 10);
    EXPECT_GT(rms(after, 0, millisecond), 500.0);
    EXPECT_EQ(rms(after, 3 * millisecond, after.size()), 0.0);
}

// The chip's half-sine (the engine) and quarter-sine (the beeps) waves have a mean, which the card's
// coupling keeps out of the mix, as it kept it from the speakers; once all is quiet again the
// mix is silent to the last sample.
TEST_F(SoundOutput, TheCardsCouplingLeavesNoOffsetInTheMix) {
    setUpWith(1);
    channel(2).frequency = 160.0;
    channel(2).keyOn = -1;
    channel(5).keyOn = -1;
    updateSound(state);
    captureFrames(captureRate()); // the coupling settles within a second
    const std::vector<int16_t> held = captureFrames(2 * static_cast<size_t>(captureRate()));
    double sum = 0.0;
    for (int16_t v : held) sum += v;
    EXPECT_LT(std::abs(sum / static_cast<double>(held.size())), 0.001 * 32768.0);
    EXPECT_GT(rms(held, 0, held.size()), 1000.0);
    channel(2).keyOn = 0;
    channel(5).keyOn = 0;
    updateSound(state);
    captureFrames(3 * static_cast<size_t>(captureRate()));
    const std::vector<int16_t> after = captureFrames(static_cast<size_t>(captureRate()) / 10);
    EXPECT_EQ(rms(after, 0, after.size()), 0.0);
}

TEST_F(SoundOutput, WaveformEnableBitGatesTheCarrierShape) {
    setUpWith(1);
    channel(2).frequency = 400.0;
    channel(2).keyOn = -1;
    updateSound(state);
    captureFrames(captureRate() / 10);
    // Waveform 1 (half sine) leaves the wave one-sided: once the card's coupling has taken its
    // mean away (and the step of a switch has died away), its peaks stand about twice as far
    // above the middle as its floor lies below, where a sine's are alike.
    auto heightOverDepth = [](const std::vector<int16_t>& s) {
        int32_t highest = 0, lowest = -1;
        for (int16_t v : s) highest = std::max<int32_t>(highest, v), lowest = std::min<int32_t>(lowest, v);
        return static_cast<double>(highest) / -lowest;
    };
    auto settledWave = [] {
        captureFrames(captureRate() / 5);
        return captureFrames(captureRate() / 4);
    };
    const std::vector<int16_t> shaped = settledWave();
    fmWriteRegister(0x01, 0x00); // selection off: every operator is a sine again
    const std::vector<int16_t> plain = settledWave();
    fmWriteRegister(0x01, 0x20);
    const std::vector<int16_t> again = settledWave();
    EXPECT_GT(heightOverDepth(shaped), 1.8);
    EXPECT_LT(heightOverDepth(plain), 1.3);
    EXPECT_NEAR(heightOverDepth(again), heightOverDepth(shaped), 0.2);
}

TEST_F(SoundOutput, ChipLeftUnrenderedForLongStillPlaysTheLatestState) {
    setUpWith(1);
    // Far more writes than the hand-over holds, with nothing rendering them: the latest state
    // must win. The engine wanders between 100 and 150 Hz and ends at 220 Hz.
    for (int frame = 0; frame < 20000; ++frame) {
        channel(2).frequency = frame < 19999 ? 100.0 + frame % 50 : 220.0;
        channel(2).keyOn = -1;
        updateSound(state);
    }
    const std::vector<int16_t> sound = captureFrames(static_cast<size_t>(captureRate()) / 5);
    double frequency = 220.0;
    const double drone = chipHertz(fmPitchFor(frequency)) / 2.0;
    EXPECT_NEAR(fundamentalFrequency(sound, captureRate(), 12.0, 40.0), drone, drone * 0.005);
    EXPECT_GT(rms(sound, 0, sound.size()), 100.0);
}

TEST_F(SoundOutput, QuietChipRestsAndTheNextWriteWakesItWithItsSoundWhole) {
    setUpWith(1);
    // After the reset's releases the chip is keyed off and all but silent: it is no longer run.
    for (int32_t buffer = 0; buffer < 5; ++buffer) captureFrames(1024);
    EXPECT_TRUE(soundDevices().opl.resting());
    const std::vector<int16_t> quiet = captureFrames(captureRate() / 20);
    EXPECT_EQ(rms(quiet, 0, quiet.size()), 0.0);
    // The menus update the sound every frame with nothing playing; rewriting registers with the
    // values they hold leaves the chip at rest: it is not run, so not even its ripple is heard.
    for (int32_t frame = 0; frame < 10; ++frame) {
        updateSound(state);
        const std::vector<int16_t> menuFrame = captureFrames(1024);
        EXPECT_EQ(rms(menuFrame, 0, menuFrame.size()), 0.0) << "frame " << frame;
    }
    EXPECT_TRUE(soundDevices().opl.resting());

    // The engine's first write wakes it, and the drone sounds as it would from a running chip.
    channel(2).frequency = 160.0;
    channel(2).keyOn = -1;
    updateSound(state);
    const std::vector<int16_t> drone = captureFrames(static_cast<size_t>(captureRate()) / 5);
    EXPECT_FALSE(soundDevices().opl.resting());
    const double expected = chipHertz(fmPitchFor(channel(2).frequency)) / 2.0;
    EXPECT_NEAR(fundamentalFrequency(drone, captureRate(), 12.0, 40.0), expected, expected * 0.005);
    // The wake starts from silence: no jump in the very first samples.
    EXPECT_LT(std::abs(drone[0]), 64);

    // Keyed off, the release is heard to its end before the chip rests again.
    channel(2).keyOn = 0;
    updateSound(state);
    const std::vector<int16_t> release = captureFrames(captureRate() / 100);
    EXPECT_FALSE(soundDevices().opl.resting());
    EXPECT_GT(rms(release, 0, release.size()), 10.0);
    for (int32_t buffer = 0; buffer < 100; ++buffer) captureFrames(1024); // two seconds, as a device asks
    EXPECT_TRUE(soundDevices().opl.resting());
}

TEST_F(SoundOutput, WithTheSpeakerChosenTheChipIsNeverRun) {
    setUpWith(2);
    for (int32_t buffer = 0; buffer < 5; ++buffer) captureFrames(1024);
    channel(2).frequency = 160.0;
    channel(2).keyOn = -1;
    updateSound(state);
    const std::vector<int16_t> engine = captureFrames(captureRate() / 5);
    EXPECT_TRUE(soundDevices().opl.resting());
    EXPECT_GT(rms(engine, 0, engine.size()), 100.0); // the speaker plays on
}
