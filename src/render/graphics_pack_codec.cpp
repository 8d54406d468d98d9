/*
 * Converts between the packed records and the raw bytes of the sheet, in both directions. An
 * unpack runs unpackerStart, then unpackerFeed for each piece, then unpackerFinish; the
 * PackUnpacker carries the write position and any half-received record from one piece to the next.
 * unpackPack does the same in one call for a pack in memory. packSheetBytes is the inverse, and
 * packSheet first reorders the rows to match sheetOffset.
 */
#include "render/graphics_pack_codec.h"

#include <algorithm>

namespace {

// Expands one record; false (and nothing written) when it would not fit.
bool expandRecord(PackUnpacker& unpacker, uint8_t count, uint8_t low, uint8_t high) {
    size_t copies = count == 0 ? 256 : count;
    // Compares with the room left, which cannot wrap because written never passes capacity. A
    // record is refused whole: count 0 needs 512 bytes, so with 510 left nothing is written.
    if (copies * 2 > unpacker.capacity - unpacker.written) {
        unpacker.overflowed = true;
        return false;
    }
    uint8_t* out = unpacker.output + unpacker.written;
    for (size_t i = 0; i < copies; ++i) {
        out[2 * i] = low;
        out[2 * i + 1] = high;
    }
    unpacker.written += copies * 2;
    return true;
}

} // namespace

void unpackerStart(PackUnpacker& unpacker, uint8_t* output, size_t capacity) {
    unpacker = PackUnpacker{};
    unpacker.output = output;
    unpacker.capacity = capacity;
}

void unpackerFeed(PackUnpacker& unpacker, std::span<const uint8_t> bytes) {
    size_t at = 0;
    // Completes a record split by the previous piece. If that piece left 1 byte, two are taken
    // here; setting pendingCount back to 0 then ends the loop.
    while (unpacker.pendingCount > 0 && at < bytes.size() && !unpacker.overflowed) {
        unpacker.pending[unpacker.pendingCount++] = bytes[at++];
        if (unpacker.pendingCount == 3) {
            unpacker.pendingCount = 0;
            expandRecord(unpacker, unpacker.pending[0], unpacker.pending[1], unpacker.pending[2]);
        }
    }
    // at never exceeds bytes.size(), so the unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 3 && !unpacker.overflowed) {
        expandRecord(unpacker, bytes[at], bytes[at + 1], bytes[at + 2]);
        at += 3;
    }
    // After an overflow many bytes may remain, more than pending can hold, so they must not reach
    // the next line. Otherwise at most two are left to save.
    if (unpacker.overflowed) return;
    while (at < bytes.size()) unpacker.pending[unpacker.pendingCount++] = bytes[at++];
}

UnpackStatus unpackerFinish(const PackUnpacker& unpacker) {
    // Overflow is tested first because feeding stopped there, so pendingCount no longer describes
    // the end of the pack. A short pack that also stops inside a record counts as
    // EndsInsideRecord.
    if (unpacker.overflowed) return UnpackStatus::TooLarge;
    if (unpacker.pendingCount != 0) return UnpackStatus::EndsInsideRecord;
    if (unpacker.written < unpacker.capacity) return UnpackStatus::TooSmall;
    return UnpackStatus::Complete;
}

UnpackStatus unpackPack(std::span<const uint8_t> pack, std::span<uint8_t> raw, size_t* written) {
    PackUnpacker unpacker;
    unpackerStart(unpacker, raw.data(), raw.size());
    unpackerFeed(unpacker, pack);
    // Set for failed unpacks too, so the caller can tell how far the data reached.
    if (written != nullptr) *written = unpacker.written;
    return unpackerFinish(unpacker);
}

std::vector<uint8_t> packSheetBytes(std::span<const uint8_t> raw) {
    std::vector<uint8_t> pack;
    pack.reserve(raw.size() / 4);
    size_t values = raw.size() / 2;
    size_t i = 0;
    // Each turn takes the longest run from i, capped at 256: 300 equal values become a record with
    // count 0 (256) and one with count 44.
    while (i < values) {
        uint8_t low = raw[2 * i];
        uint8_t high = raw[2 * i + 1];
        size_t run = 1;
        while (run < 256 && i + run < values && raw[2 * (i + run)] == low && raw[2 * (i + run) + 1] == high) ++run;
        pack.push_back(static_cast<uint8_t>(run & 255)); // a run of 256 is written as count 0
        pack.push_back(low);
        pack.push_back(high);
        i += run;
    }
    return pack;
}

std::vector<uint8_t> packSheet(std::span<const uint8_t> sheetTopRowFirst) {
    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    for (int32_t y = 0; y < sheetHeight; ++y) {
        // Reads sheetByteCount bytes, so the input must hold the full sheet. Row 0 goes to offset
        // 2247 * 640 = 1438080, the last row of raw.
        std::copy_n(sheetTopRowFirst.begin() + static_cast<ptrdiff_t>(y) * sheetWidth,
                    sheetWidth,
                    raw.begin() + sheetOffset(0, y));
    }
    return packSheetBytes(raw);
}

// Short enough for one line of the 80-column fatal-error screen.
std::string unpackProblemText(const char* fileName, UnpackStatus status, size_t written, size_t expected) {
    std::string name = fileName;
    switch (status) {
    case UnpackStatus::Complete: return "";
    case UnpackStatus::EndsInsideRecord: return name + " is truncated: it ends inside a record";
    case UnpackStatus::TooLarge:
        return name + " is too large: it unpacks to more than " + std::to_string(expected) + " bytes";
    case UnpackStatus::TooSmall:
        return name + " is too small: it unpacks to only " + std::to_string(written) + " of " +
               std::to_string(expected) + " bytes";
    }
    // Reached only by a status outside the enumeration.
    return "";
}
