// Ogg Vorbis encoding with a fixed stream serial, so the same samples give the same file.
#pragma once
#include <cstdint>
#include <string>
#include "music/render.h"

// Writes the samples to `path` (through a temporary file beside it); `serial` names the stream.
// Throws std::runtime_error when the file cannot be written.
void writeOgg(const StereoBuffer& audio, int rate, const std::string& path, uint32_t serial, const std::string& title);
