// The balance of the mix: the chip's effects and the speaker's engine against each other and
// against the soundtrack, measured on the captured output as it is heard.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/console.h"
#include "platform/devices/sound_devices.h"
#include "sound/sound_state.h"
#include "sound_test_support.h"

namespace {

// The level as heard: the swing about the mean, a mean being no sound. (The chip's half-sine and
// quarter-sine waves have one, which the card's coupling takes out of the mix; counted as level,
// it made the engine read 2 dB louder than it sounds and the beep 7.6 dB.)
double dbfs(const std::vector<int16_t>& s) {
    double mean = 0.0;
    for (int16_t v : s) mean += v;
    mean /= static_cast<double>(s.size());
    double sum = 0.0;
    for (int16_t v : s) sum += (v - mean) * (v - mean);
    return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(s.size())) / 32768.0 + 1e-12);
}

class MixLevels : public ::testing::Test {
protected:
    void setUpWith(int32_t device) { freshSoundSetup(state, device); }
    // Level of one channel's effect while it holds, after its attack.
    double level(int32_t n, double frequency) {
        SoundChannel& c = state.channels[static_cast<size_t>(n - 1)];
        c.frequency = frequency;
        c.keyOn = -1;
        updateSound(state);
        captureFrames(captureRate() / 5);
        std::vector<int16_t> held;
        for (int frame = 0; frame < 25; ++frame) {
            updateSound(state);
            const std::vector<int16_t> part = captureFrames(captureRate() / 50);
            held.insert(held.end(), part.begin(), part.end());
        }
        c.keyOn = 0;
        updateSound(state);
        captureFrames(captureRate() / 2);
        return dbfs(held);
    }
    SoundState state;
};

// The soundtrack's pieces are mastered to -16 LUFS, which is about -19.3 dBFS RMS a channel
// (measured over the eight built tracks, -18.5 to -20.5); the player plays them at musicMixVolume.
const double musicDbfs = -19.3 + 20.0 * std::log10(musicMixVolume);

TEST_F(MixLevels, EffectsStandClearOfTheMusicWithoutCoveringIt) {
    setUpWith(1);
    const double fmEngine = level(2, 160.0); // the cab's engine at speed 1
    const double crash = level(6, 400.0);
    const double beep = level(5, 1760.0); // the clock's last-seconds warning
    setUpWith(2);
    const double speakerEngine = level(2, 160.0);
    // Either engine sounds alike in weight, whichever device the player chose (the speaker's
    // about 3.3 dB over the chip's).
    EXPECT_NEAR(speakerEngine, fmEngine, 3.5);
    // The engine drones under the music, near enough to be heard through it; the crash rises
    // over it. Neither drowns it.
    for (double engine : {fmEngine, speakerEngine}) {
        EXPECT_LT(engine, musicDbfs - 3.0);
        EXPECT_GT(engine, musicDbfs - 10.0);
    }
    EXPECT_GT(crash, musicDbfs + 3.0);
    EXPECT_LT(crash, musicDbfs + 12.0);
    // The high warning beep cuts through near the music's level: about 9.6 dB under it as
    // heard, where the ear is keenest.
    EXPECT_GT(beep, musicDbfs - 11.0);
    EXPECT_LT(beep, musicDbfs + 6.0);
}

} // namespace
