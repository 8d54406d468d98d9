// SoundState: six sound channels (1 CD music, 2 engine, 3 skid, 4 turbo, 5 beeps, 6 crash/cash).
#pragma once
#include <array>
#include <cstdint>
#include "sound/cd_audio.h"

struct SoundChannel {
    int8_t musicOn = 0;     // channel 1: music wanted (-1) or not (0)
    int8_t musicTrack = 0;  // channel 1: music number last requested, 0 = none
    int8_t cdPlaying = 0;   // channel 1: the CD is playing
    double frequency = 0;   // effect frequency in hertz
    int8_t keyOn = 0;       // the effect should sound
    double startMarker = 0; // 1.0 after an update that sounded the channel, else 0.0
    int32_t device = 0;     // 1 CD music, 2 FM tone, 3 FM percussion, 5 PC speaker, 6 silent
    int32_t fmChannel = 0;  // FM channel of an FM tone
};

struct SoundState {
    std::array<SoundChannel, 6> channels{}; // channel n is [n - 1]
    int8_t startupMusic = 0;                // the music option as it was at set-up
    CdDrive cd;                             // the CD-ROM drive channel 1 plays on
};

// Chooses the devices (1 FM synthesizer, 2 PC speaker), looks for the CD drive and reports it;
// the music switch starts as the settings' music option.
void setupSound(SoundState& state, int32_t device, int8_t musicOn);
// Brings every device in line with its channel; once per frame of every animating loop.
void updateSound(SoundState& state);
// Clears the key of channels 2 to 6; the devices follow at the next update.
void silenceEffects(SoundState& state);
// Silences every device at once (program end).
void shutDownSound(SoundState& state);
// Plays music n (CD track n + 1) unless music is off, unavailable or already that number.
void playMusic(SoundState& state, int32_t music);
// Plays the music after the current one, 7 wrapping to 1.
void nextMusic(SoundState& state);
