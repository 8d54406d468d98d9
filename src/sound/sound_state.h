// SoundState: six sound channels (1 CD music, 2 engine, 3 skid, 4 turbo, 5 beeps, 6 crash/cash).
#pragma once
#include <array>
#include <cstdint>

struct SoundChannel {
    int8_t musicOn = 0;
    int8_t musicTrack = 0;
    int8_t cdPlaying = 0;
    double frequency = 0;
    int8_t keyOn = 0;
    double startMarker = 0;
    int32_t device = 0;     // 1 CD music, 2 FM tone, 3 FM percussion, 5 PC speaker, 6 silent
    int32_t fmChannel = 0;
};

struct SoundState {
    std::array<SoundChannel, 6> channels{}; // channel n is [n - 1]
    bool startupMusic = false;
};

extern SoundState soundState;

void setupSound(SoundState& state, int32_t device);
void updateSound(SoundState& state);
void silenceEffects(SoundState& state);
void shutDownSound(SoundState& state);
void playMusic(SoundState& state, int32_t music);
void nextMusic(SoundState& state);
