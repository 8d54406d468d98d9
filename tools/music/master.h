// The last steps before encoding: the closing fade, loudness to one target, a peak limiter and
// the trimmed end.
#pragma once
#include "music/render.h"

struct Loudness {
    double integrated = 0.0; // LUFS
    double truePeak = 0.0;   // dBTP, the louder channel
};

// EBU R128 integrated loudness and true peak of the samples.
Loudness measureLoudness(const StereoBuffer& audio, int rate);
// Takes away what lies under the lowest bass note: a steady offset or a slow drift some voices carry.
void removeRumble(StereoBuffer& audio, int rate);
// Fades from `fromSeconds` to silence at `toSeconds`, and the very end in any case.
void applyFade(StereoBuffer& audio, double fromSeconds, double toSeconds, int rate);
// Brings the piece to `targetLufs` with its true peak at most `peakCeiling` dBTP.
Loudness normalise(StereoBuffer& audio, int rate, double targetLufs, double peakCeiling);
// Drops the silence after the last sound, keeping a short breath of it.
void trimEnd(StereoBuffer& audio, int rate);
