// The pack format: 3-byte records (count, value low byte, value high byte), count 0 meaning 256,
// each expanding to count copies of the value. The unpacker never writes past its buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include "render/sheet_layout.h"

enum class UnpackStatus { Complete, EndsInsideRecord, TooLarge, TooSmall };

// Expands records fed in pieces of any size into a fixed buffer.
struct PackUnpacker {
    uint8_t* output = nullptr;
    size_t capacity = 0;
    size_t written = 0;
    uint8_t pending[3] = {0, 0, 0}; // bytes of a record split between two pieces
    int32_t pendingCount = 0;
    bool overflowed = false; // a record would have run past the buffer
};

// Starts an unpack into output[0 .. capacity).
void unpackerStart(PackUnpacker& unpacker, uint8_t* output, size_t capacity);
// Expands the next piece of the pack; after an overflow it ignores everything.
void unpackerFeed(PackUnpacker& unpacker, std::span<const uint8_t> bytes);
// What the pack amounted to once all of it was fed: complete only when it filled the buffer exactly.
UnpackStatus unpackerFinish(const PackUnpacker& unpacker);

// Unpacks a whole pack held in memory into raw; written receives the bytes expanded.
UnpackStatus unpackPack(std::span<const uint8_t> pack, std::span<uint8_t> raw, size_t* written = nullptr);

// Packs raw bytes (an even number of them) as runs of equal 16-bit values, at most 256 per record.
std::vector<uint8_t> packSheetBytes(std::span<const uint8_t> raw);
// Packs a 640 x 2248 sheet held top row first, turning it bottom row first as the pack stores it.
std::vector<uint8_t> packSheet(std::span<const uint8_t> sheetTopRowFirst);

// The fatal-error text for a damaged pack, naming the file and what is wrong with it.
std::string unpackProblemText(const char* fileName, UnpackStatus status, size_t written, size_t expected);
