// Playing time of a WAV, FLAC or Ogg (Vorbis or Opus) file, read from its headers alone (for
// Ogg also its last page): a file of any size costs a few reads of at most 64 KiB.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Seconds of audio in the file; negative when it is none of these, is damaged, or cannot be read.
double audioFileSeconds(const std::string& path);
// The same for the file's bytes (the tests feed small fixtures through it).
double audioBytesSeconds(const std::vector<uint8_t>& bytes);
