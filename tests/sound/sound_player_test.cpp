// The six-channel player: set-up by device, updates, one-shot effects and music requests.
#include <gtest/gtest.h>

#include <vector>
#include "platform/console.h"
#include "platform/devices/sound_devices.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"
#include "sound/sound_state.h"
#include "sound_test_support.h"
#include "test_game.h"

namespace {

// A player set up fresh with a disc of nine short tracks (so music 1 to 8 have an end).
class SoundPlayer : public ::testing::Test {
protected:
    // The disc goes in before setupSound, which looks for the drive once and fixes channel 1 by
    // what it finds. Nine tracks are numbered 2 to 10, so even music 8, on track 9, has a
    // following track to mark its end.
    void setUpWith(int32_t device, bool disc = true, int8_t music = -1) {
        insertDisc(disc ? makeDisc("player", std::vector<double>(9, 2.0)) : "");
        state = SoundState{};
        soundDevices().powerCycle();
        consoleClear();
        setupSound(state, device, music);
    }
    // Register writes (index, value) that reach the chip during f.
    template <typename F>
    std::vector<std::pair<int, int>> writesDuring(F f) {
        // The chip pairs each data write with the last index written, so the loop carries the
        // index along; -1 would show data sent before any index. The journal points at a local
        // vector and must be detached before this returns.
        std::vector<OplPortAccess> accesses;
        soundDevices().opl.setJournal(&accesses);
        f();
        soundDevices().opl.setJournal(nullptr);
        std::vector<std::pair<int, int>> writes;
        int index = -1;
        for (const OplPortAccess& a : accesses) {
            if (a.kind == OplPortAccess::Index) index = a.value;
            if (a.kind == OplPortAccess::Data) writes.emplace_back(index, a.value);
        }
        return writes;
    }
    SoundChannel& channel(int n) { return state.channels[n - 1]; }
    SoundState state;
};

} // namespace

TEST_F(SoundPlayer, FmSetUpAssignsChannelsAndPatchesTheChip) {
    setUpWith(1);
    // In these tables 1 is the CD drive, 2 a melodic FM channel, 3 the FM rhythm section, 5 the
    // speaker, and 6 a channel left with nothing to play on.
    const int32_t devices[6] = {1, 2, 2, 2, 2, 3};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(channel(n).device, devices[n - 1]) << n;
        EXPECT_EQ(channel(n).keyOn, 0);
    }
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(channel(n).fmChannel, n - 1);
    EXPECT_EQ(channel(3).frequency, 650.0);
    EXPECT_EQ(channel(5).frequency, 1760.0);
    EXPECT_EQ(channel(2).frequency, 0.0);
    EXPECT_EQ(channel(1).musicOn, -1);
    EXPECT_EQ(state.startupMusic, -1);
    // The chip holds the patches: rhythm mode, waveform selection, the carriers' waveforms.
    const Opl2Chip& chip = soundDevices().opl;
    EXPECT_EQ(chip.reg(0x01), 0x20);
    EXPECT_EQ(chip.reg(0xBD), 0x20);
    // 0xE3, 0xE4, 0xE5 and 0xEB belong to the carriers of the chip's first four melodic channels,
    // which player channels 2 to 5 use: the engine's gets 1, the half sine, and channel 4's stays
    // a plain sine.
    EXPECT_EQ(chip.reg(0xE3), 1);
    EXPECT_EQ(chip.reg(0xE4), 2);
    EXPECT_EQ(chip.reg(0xE5), 0);
    EXPECT_EQ(chip.reg(0xEB), 2);
}

// At start-up the sound question sets the player up from the settings' music option, and no
// drive runs after it whatever the session held.
TEST_F(SoundPlayer, TheSoundQuestionSetsThePlayerUpAndLeavesNoDriveRunning) {
    constexpr int32_t keyOne = 2;
    headless::reset();
    soundDevices().powerCycle();
    insertDisc(makeDisc("question", std::vector<double>(9, 2.0)));
    TestGame records;
    records.settings.musicOn = -1;
    // Starts as running, so that the 0 expected below shows the selection itself cleared it.
    records.session.running = -1;
    // Both answers are queued on the headless clock beforehand, because runDeviceSelection does
    // not return until its questions are answered; the time limit covers a run in which they are
    // not.
    headless::tapKeyAt(headless::nowSeconds() + 0.1, keyOne, 0.2); // the FM synthesizer
    headless::tapKeyAt(headless::nowSeconds() + 0.5, keyOne);      // 320x200
    headless::setTimeLimit(headless::nowSeconds() + 5.0);
    runDeviceSelection(*records.game);
    headless::setTimeLimit(0.0);
    const int32_t devices[6] = {1, 2, 2, 2, 2, 3};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(records.sound.channels[n - 1].device, devices[n - 1]) << n;
    EXPECT_EQ(records.sound.channels[0].musicOn, -1);
    EXPECT_EQ(records.sound.startupMusic, -1);
    EXPECT_EQ(records.session.running, 0);
    destroyImage(records.screen.backBuffer);
    records.screen.backBuffer = nullptr;
    headless::reset();
}

TEST_F(SoundPlayer, SpeakerSetUpLeavesOnlyTheEngine) {
    // The drive is present but the music option is off: channel 1 still gets its device, and only
    // musicOn records the choice.
    setUpWith(2, true, 0);
    const int32_t devices[6] = {1, 5, 6, 6, 6, 6};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(channel(n).device, devices[n - 1]) << n;
    EXPECT_EQ(channel(1).musicOn, 0);
    EXPECT_EQ(state.startupMusic, 0);
}

TEST_F(SoundPlayer, DetectionReportsTheDriveOnRowThree) {
    setUpWith(1, true);
    EXPECT_EQ(trimmedConsoleRow(3), "CD-ROM drive found as D:");
    EXPECT_EQ(channel(1).device, 1);
    setUpWith(1, false);
    EXPECT_EQ(trimmedConsoleRow(3), "CD-ROM not found");
    EXPECT_EQ(channel(1).device, 6);
}

TEST_F(SoundPlayer, KeyOffGoesOnceToEachToneThatSoundedAndToNoOther) {
    setUpWith(1);
    channel(2).frequency = 100.0;
    channel(2).keyOn = -1;
    channel(4).frequency = 440.0;
    channel(4).keyOn = -1;
    // The chip tone is a quarter of the channel's frequency: 100 Hz gives F-number 527 in block 0,
    // 527 x 49716 / 2^20 = 25 Hz, and 440 Hz gives 580 in block 2, 580 x 49716 / 2^18 = 110 Hz.
    // The B register holds the F-number's top two bits, the block times 4 (8 here) and the key-on
    // bit, 32.
    const auto sounding = writesDuring([&] { updateSound(state); });
    EXPECT_EQ(sounding,
              (std::vector<std::pair<int, int>>{{0xA0, 527 & 0xFF},
                                                {0xB0, (527 >> 8) + 32}, // engine, 100 Hz
                                                {0xA2, 580 & 0xFF},
                                                {0xB2, (580 >> 8) + 8 + 32}, // turbo, 440 Hz
                                                {0xBD, 0x20}}));
    EXPECT_EQ(channel(2).startMarker, 1.0);
    EXPECT_EQ(channel(3).startMarker, 0.0);

    // Silencing lowers the keys in the state; the release reaches the chip with the next update.
    // That update repeats the same F-number and block without the key-on bit, so the notes die
    // away at their own pitch.
    silenceEffects(state);
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(channel(n).keyOn, 0);
    const auto released = writesDuring([&] { updateSound(state); });
    EXPECT_EQ(released,
              (std::vector<std::pair<int, int>>{
                  {0xA0, 527 & 0xFF}, {0xB0, 527 >> 8}, {0xA2, 580 & 0xFF}, {0xB2, (580 >> 8) + 8}, {0xBD, 0x20}}));
    EXPECT_EQ(channel(2).startMarker, 0.0);
    // Nothing left to release: only the rhythm register is written again.
    EXPECT_EQ(writesDuring([&] { updateSound(state); }), (std::vector<std::pair<int, int>>{{0xBD, 0x20}}));
}

TEST_F(SoundPlayer, CrashIsAOneShotOnTheRhythmRegister) {
    setUpWith(1);
    channel(6).frequency = 400.0;
    channel(6).keyOn = -1;
    // 0x38 is the rhythm mode bit 0x20 plus the bass drum, 0x10, and the snare, 0x08. The mode bit
    // stays set on release, giving 0x20. No pitch is written, although the channel has a
    // frequency.
    EXPECT_EQ(writesDuring([&] { updateSound(state); }), (std::vector<std::pair<int, int>>{{0xBD, 0x38}}));
    ASSERT_EQ(channel(6).startMarker, 1.0);
    // The caller sees the marker and lowers the key; the next update releases the drums.
    channel(6).keyOn = 0;
    EXPECT_EQ(writesDuring([&] { updateSound(state); }), (std::vector<std::pair<int, int>>{{0xBD, 0x20}}));
    EXPECT_EQ(channel(6).startMarker, 0.0);
}

TEST_F(SoundPlayer, UpdateHalvesAToneTooHighForTheChip) {
    setUpWith(1);
    channel(5).frequency = 40000.0;
    channel(5).keyOn = -1;
    updateSound(state);
    // Halved twice, 40000 to 20000 to 10000, and the result is stored back in the channel, so a
    // caller reads the lowered frequency after the update.
    EXPECT_EQ(channel(5).frequency, 10000.0);
}

TEST_F(SoundPlayer, SpeakerSoundsHalfTheChannelFrequency) {
    setUpWith(2);
    struct Case {
        double frequency;
        uint32_t divisor;
    };
    // A channel at 0 Hz would divide by zero: the timer gets 0, its longest period.
    for (const Case c : {Case{1000.0, 2386}, Case{200.0, 11932}, Case{100.0, 23864}, Case{0.0, 0}}) {
        channel(2).frequency = c.frequency;
        channel(2).keyOn = -1;
        updateSound(state);
        EXPECT_EQ(soundDevices().speakerTone.divisor(), c.divisor) << c.frequency;
        EXPECT_TRUE(soundDevices().speakerTone.sounding());
    }
    channel(2).keyOn = 0;
    updateSound(state);
    EXPECT_FALSE(soundDevices().speakerTone.sounding());
    // The speaker channel never reports a started note.
    EXPECT_EQ(channel(2).startMarker, 0.0);
}

TEST_F(SoundPlayer, ShutDownReleasesEveryToneAndStopsTheSpeaker) {
    setUpWith(1);
    channel(2).keyOn = -1;
    channel(2).frequency = 300.0;
    channel(6).keyOn = -1;
    updateSound(state);
    // Unlike an update, shutting down clears pitch and key of all four melodic channels, whether
    // they sounded or not; here only channel 2 of them did.
    const auto writes = writesDuring([&] { shutDownSound(state); });
    EXPECT_EQ(writes,
              (std::vector<std::pair<int, int>>{
                  {0xA0, 0}, {0xB0, 0}, {0xA1, 0}, {0xB1, 0}, {0xA2, 0}, {0xB2, 0}, {0xA3, 0}, {0xB3, 0}}));
    setUpWith(2);
    channel(2).keyOn = -1;
    channel(2).frequency = 300.0;
    updateSound(state);
    shutDownSound(state);
    EXPECT_FALSE(soundDevices().speakerTone.sounding());
}

TEST_F(SoundPlayer, MusicPlaysTrackOneAboveItsNumberOnce) {
    setUpWith(1);
    // Music n is track n + 1, since the disc's music starts at track 2.
    playMusic(state, 2);
    CdPlayback playing = soundDevices().cd.playback();
    EXPECT_EQ(playing.track, 3);
    EXPECT_TRUE(playing.playing);
    EXPECT_EQ(channel(1).musicTrack, 2);
    EXPECT_EQ(channel(1).cdPlaying, -1);
    // A second request for the same music does not restart it.
    soundDevices().cd.advance(1.0);
    playMusic(state, 2);
    EXPECT_NEAR(soundDevices().cd.playback().seconds, 1.0, 1e-9);
}

TEST_F(SoundPlayer, MusicWhoseNextTrackIsMissingPlaysToTheEndOfItsOwn) {
    // Tracks 2 to 9 only: music 8 asks for the start of track 10, which the disc lacks. Its
    // length is its own track's, whether the drive then comes round again or stops there.
    insertDisc(makeDisc("short", std::vector<double>(8, 2.0)));
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeat" : "single play");
        soundDevices().cd.setRepeat(repeat);
        // Set up by hand, because setUpWith would put the nine-track disc back in.
        state = SoundState{};
        setupSound(state, 1, -1);
        playMusic(state, 8);
        EXPECT_EQ(soundDevices().cd.playback().track, 9);
        soundDevices().cd.advance(1.5);
        EXPECT_TRUE(soundDevices().cd.playback().playing);
        EXPECT_EQ(soundDevices().cd.playback().laps, 0);
        // Now 2.5 seconds into a two-second track: with repeat the drive is half a second into its
        // second lap, without it the drive has stopped.
        soundDevices().cd.advance(1.0);
        const CdPlayback after = soundDevices().cd.playback();
        EXPECT_EQ(after.playing, repeat);
        if (repeat) {
            EXPECT_EQ(after.track, 9);
            EXPECT_EQ(after.laps, 1);
            EXPECT_NEAR(after.seconds, 0.5, 1e-9);
        }
    }
    // The devices are shared by the tests of a process, so the repeat setting is put back for
    // those that follow.
    soundDevices().cd.setRepeat(true);
}

TEST_F(SoundPlayer, MusicRequestsAreDroppedWhenOffOrWithoutDrive) {
    setUpWith(1, true, 0);
    playMusic(state, 3);
    // A refused request leaves no trace: musicTrack keeps its 0, so the music is not taken for one
    // already playing.
    EXPECT_EQ(channel(1).musicTrack, 0);
    EXPECT_FALSE(soundDevices().cd.playback().playing);
    setUpWith(1, false, -1);
    playMusic(state, 3);
    EXPECT_EQ(channel(1).musicTrack, 0);
    EXPECT_EQ(channel(1).cdPlaying, 0);
}

TEST_F(SoundPlayer, NextMusicWrapsFromSevenToOne) {
    struct Case {
        int8_t from;
        int32_t music;
    };
    // Stepping goes round music 1 to 7. Music 8 can be playing but is not reached this way, and
    // from it the next is 1, as it is from 0, when nothing has been asked for.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{6, 7}, Case{7, 1}, Case{8, 1}}) {
        setUpWith(1);
        channel(1).musicTrack = c.from;
        nextMusic(state);
        // The cast makes the int8_t print as a number instead of a character.
        EXPECT_EQ(channel(1).musicTrack, c.music) << int(c.from);
        EXPECT_EQ(soundDevices().cd.playback().track, c.music + 1);
    }
}

TEST_F(SoundPlayer, MusicSwitchPausesAndResumesWhereItStopped) {
    setUpWith(1);
    updateSound(state); // nothing was paused yet: the resume finds nothing to continue
    playMusic(state, 1);
    soundDevices().cd.advance(0.5);
    // The switch is only a flag in the state; the update that follows compares it with the drive
    // and pauses or resumes.
    channel(1).musicOn = 0;
    updateSound(state);
    EXPECT_EQ(channel(1).cdPlaying, 0);
    EXPECT_TRUE(soundDevices().cd.playback().paused);
    soundDevices().cd.advance(5.0); // time passes with the music off
    channel(1).musicOn = -1;
    updateSound(state);
    const CdPlayback resumed = soundDevices().cd.playback();
    EXPECT_EQ(channel(1).cdPlaying, -1);
    EXPECT_TRUE(resumed.playing);
    EXPECT_EQ(resumed.track, 2);
    EXPECT_NEAR(resumed.seconds, 0.5, 1e-9);
}
