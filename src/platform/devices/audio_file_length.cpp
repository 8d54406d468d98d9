#include "platform/devices/audio_file_length.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
uint64_t le64(const std::vector<uint8_t>& b, size_t at) {
    return le32(b, at) | static_cast<uint64_t>(le32(b, at + 4)) << 32;
}
bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

double wavSeconds(const std::vector<uint8_t>& b) {
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = le32(b, at + 4);
        if (tagAt(b, at, "fmt ") && at + 8 + 16 <= b.size()) {
            byteRate = le32(b, at + 8 + 8);
        } else if (tagAt(b, at, "data")) {
            if (byteRate == 0) {
                return -1.0;
            }
            // A stream written without knowing its length says 0 or ~0: take what the file holds.
            const uint64_t held = b.size() - (at + 8);
            const uint64_t length = (size == 0 || size == 0xFFFFFFFFu || size > held) ? held : size;
            return static_cast<double>(length) / byteRate;
        }
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return -1.0;
}

double flacSeconds(const std::vector<uint8_t>& b) {
    // STREAMINFO is always the first metadata block.
    if (b.size() < 8 + 18 || (b[4] & 0x7F) != 0) {
        return -1.0;
    }
    const size_t info = 8;
    const uint32_t rate = b[info + 10] << 12 | b[info + 11] << 4 | b[info + 12] >> 4;
    const uint64_t samples = static_cast<uint64_t>(b[info + 13] & 0x0F) << 32 |
                             static_cast<uint64_t>(b[info + 14]) << 24 | b[info + 15] << 16 |
                             b[info + 16] << 8 | b[info + 17];
    if (rate == 0 || samples == 0) {
        return -1.0;
    }
    return static_cast<double>(samples) / rate;
}

double oggSeconds(const std::vector<uint8_t>& b) {
    // The first page carries the codec's identification header.
    if (b.size() < 28) {
        return -1.0;
    }
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    double rate = 0.0;
    uint64_t skip = 0;
    if (tagAt(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
        rate = le32(b, packet + 12);
    } else if (tagAt(b, packet, "OpusHead") && packet + 12 <= b.size()) {
        rate = 48000.0;
        skip = le16(b, packet + 10);
    }
    if (rate <= 0.0) {
        return -1.0;
    }
    // The last page's granule position counts every sample of the stream.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (tagAt(b, at, "OggS")) {
            const uint64_t granule = le64(b, at + 6);
            if (granule == ~0ull || granule <= skip) {
                return -1.0;
            }
            return static_cast<double>(granule - skip) / rate;
        }
    }
    return -1.0;
}

} // namespace

double audioBytesSeconds(const std::vector<uint8_t>& bytes) {
    if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) {
        return wavSeconds(bytes);
    }
    if (tagAt(bytes, 0, "fLaC")) {
        return flacSeconds(bytes);
    }
    if (tagAt(bytes, 0, "OggS")) {
        return oggSeconds(bytes);
    }
    return -1.0;
}

double audioFileSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1.0;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return audioBytesSeconds(bytes);
}
