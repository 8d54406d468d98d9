// The capacitor between an FM chip and a sound card's output: a first-order high-pass filter
// that lets the tones through and takes away what does not swing (the mean of the chip's
// half-sine and quarter-sine waves), as the card the game was made for did.
#pragma once
#include <cstddef>
#include <cstdint>

class CouplingFilter {
public:
    // The corner of the card's coupling, well under anything the game plays.
    static constexpr double cornerHertz = 5.0;

    // Prepares the filter for this output rate, at rest.
    void open(int32_t sampleRate);
    // Back at rest: no charge left from what played before.
    void reset();
    // Filters samples in place.
    void pass(int32_t* samples, size_t count);

private:
    double pole_ = 1.0;
    double lastIn_ = 0.0;
    double lastOut_ = 0.0;
};
