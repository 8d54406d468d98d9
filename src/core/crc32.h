// CRC-32 (the reflected 0xEDB88320 polynomial) of the game's own file formats.
#pragma once
#include <cstddef>
#include <cstdint>

// The checksum of length bytes.
uint32_t crc32(const uint8_t* data, size_t length);
