// Headless audio: the sound devices rendered into a buffer that tests read, instead of a device.
// The CD drive starts empty; soundDevices().cd.load(folder) puts a disc in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The chip's own rate, so that the captured FM output needs no resampling.
inline constexpr int32_t headlessAudioRate = 49716;

// Renders the next frames (mono, 16-bit) of the mixed OPL and speaker output, letting CD time pass.
std::vector<int16_t> captureAudio(size_t frames);
