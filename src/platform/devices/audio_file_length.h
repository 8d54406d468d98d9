// Playing time of a WAV, FLAC or Ogg (Vorbis or Opus) file, read from its headers alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Seconds of audio in the file; negative when it is none of these or is damaged.
double audioFileSeconds(const std::string& path);
// The same for the file's bytes (the tests feed small fixtures through it).
double audioBytesSeconds(const std::vector<uint8_t>& bytes);
