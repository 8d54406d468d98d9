// Plays a sequence through a General MIDI SoundFont into stereo samples.
#pragma once
#include <string>
#include <vector>
#include "music/score.h"
#include "music/sequence.h"

// The rate the game opens its sound device at, so the tracks reach it without resampling.
inline constexpr int renderRate = 48000;

struct StereoBuffer {
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

// Holds the SoundFont's samples loaded while it lives: every synth opened meanwhile shares them
// instead of reading its own copy.
class SoundFontHold {
public:
    explicit SoundFontHold(const std::string& soundFont);
    ~SoundFontHold();
    SoundFontHold(const SoundFontHold&) = delete;
    SoundFontHold& operator=(const SoundFontHold&) = delete;

private:
    struct Synth;
    Synth* synth_;
};

// Renders the score's sequence with the SoundFont, plus the score's tail for the last notes to
// ring out; throws std::runtime_error when the SoundFont cannot be loaded.
StereoBuffer renderSequence(const Score& score, const Sequence& sequence, const std::string& soundFont);
