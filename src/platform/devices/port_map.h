// The I/O port map: devices claim port ranges; unclaimed ports read 0xFF and ignore writes.
#pragma once
#include <cstdint>
#include <functional>

using PortReader = std::function<uint8_t(uint16_t port)>;
using PortWriter = std::function<void(uint16_t port, uint8_t value)>;

// Claims ports first..last (inclusive); a later claim of the same port takes precedence.
void registerPortDevice(uint16_t first, uint16_t last, PortReader reader, PortWriter writer);
// Removes every claim whose range starts at first.
void unregisterPortDevice(uint16_t first);
