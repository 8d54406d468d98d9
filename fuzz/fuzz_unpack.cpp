// Any bytes as a pack: the unpacker must stay inside its buffer, agree with itself when fed in
// pieces, and fill the buffer exactly when it says the pack is complete.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>
#include "render/graphics_pack_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte sets the buffer size (even, up to 1 KB), the second how the rest is cut up.
    const size_t capacity = static_cast<size_t>(data[0]) * 4;
    const size_t pieceSize = static_cast<size_t>(data[1] % 16) + 1;
    std::span<const uint8_t> pack(data + 2, size - 2);

    constexpr size_t guard = 64;
    std::vector<uint8_t> whole(capacity + guard, 0xA5);
    size_t written = 0;
    UnpackStatus status = unpackPack(pack, std::span<uint8_t>(whole.data(), capacity), &written);
    for (size_t i = capacity; i < whole.size(); ++i) {
        if (whole[i] != 0xA5) std::abort();
    }
    if (written > capacity || (status == UnpackStatus::Complete) != (written == capacity && pack.size() % 3 == 0)) {
        if (status == UnpackStatus::Complete || written > capacity) std::abort();
    }

    std::vector<uint8_t> pieces(capacity + guard, 0xA5);
    PackUnpacker unpacker;
    unpackerStart(unpacker, pieces.data(), capacity);
    for (size_t at = 0; at < pack.size(); at += pieceSize) {
        unpackerFeed(unpacker, pack.subspan(at, pack.size() - at < pieceSize ? pack.size() - at : pieceSize));
    }
    if (unpackerFinish(unpacker) != status || unpacker.written != written) std::abort();
    if (pieces != whole) std::abort();
    return 0;
}
