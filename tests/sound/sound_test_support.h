// Helpers the sound tests share: a fresh sound set-up, the console, discs and captured audio.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SoundState;

// A fresh sound set-up on this device with no disc and music off, after the reset's releases
// have died away.
void freshSoundSetup(SoundState& state, int32_t device);
// Text of a console row (1-25) with trailing blanks removed.
std::string trimmedConsoleRow(int32_t row);
// A folder holding track02.wav onward, one silent WAV per entry of the given lengths in seconds.
std::string makeDisc(const std::string& name, const std::vector<double>& trackSeconds);
// Puts this disc (or, with an empty folder name, none) into the virtual drive.
void insertDisc(const std::string& folder);
// Renders this many frames of the mixed OPL and speaker output (mono).
std::vector<int16_t> captureFrames(size_t frames);
// Output rate of the captured audio.
int32_t captureRate();
// Strongest frequency between lo and hi hertz (0.5 Hz steps) of a stretch of samples.
double dominantFrequency(const std::vector<int16_t>& samples, int32_t rate, double lo, double hi);
// Repetition rate of a periodic stretch between lo and hi hertz, from its autocorrelation
// (the shortest lag that matches as well as the best one).
double fundamentalFrequency(const std::vector<int16_t>& samples, int32_t rate, double lo, double hi);
// Root mean square of samples [from, to).
double rms(const std::vector<int16_t>& samples, size_t from, size_t to);
// A 16-bit mono WAV file of this many frames of silence.
std::vector<uint8_t> silentWav(int32_t rate, int32_t frames);
