#include "platform/devices/audio_file_length.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/devices/regular_file.h"

namespace {

// Where the bytes come from: a file read piece by piece, or bytes already in memory. Every read
// says how many bytes it got; a failed or short read is simply fewer bytes.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    virtual size_t read(uint64_t at, uint8_t* data, size_t length) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t read(uint64_t at, uint8_t* data, size_t length) override {
        if (at >= bytes_.size()) return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(length, bytes_.size() - at));
        std::memcpy(data, bytes_.data() + at, n);
        return n;
    }

private:
    const std::vector<uint8_t>& bytes_;
};

class FileSource : public ByteSource {
public:
    FileSource(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    uint64_t size() const override { return size_; }
    size_t read(uint64_t at, uint8_t* data, size_t length) override {
        if (at >= size_ || ::fseeko(file_, static_cast<off_t>(at), SEEK_SET) != 0) return 0;
        return std::fread(data, 1, length, file_);
    }

private:
    std::FILE* file_;
    uint64_t size_;
};

// The first bytes of a file: every header the lengths need lies well inside them.
constexpr size_t headSize = 64 * 1024;
// An Ogg page is at most 27 + 255 + 255 * 255 bytes, so the last one starts within this of the end.
constexpr size_t oggTailSize = 27 + 255 + 255 * 255;

uint32_t le16(const uint8_t* at) { return at[0] | at[1] << 8; }
uint32_t le32(const uint8_t* at) { return le16(at) | le16(at + 2) << 16; }
uint64_t le64(const uint8_t* at) { return le32(at) | static_cast<uint64_t>(le32(at + 4)) << 32; }

bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at <= b.size() && n <= b.size() - at && std::memcmp(b.data() + at, tag, n) == 0;
}

std::vector<uint8_t> readAt(ByteSource& source, uint64_t at, size_t length) {
    std::vector<uint8_t> bytes(length);
    bytes.resize(source.read(at, bytes.data(), length));
    return bytes;
}

double wavSeconds(ByteSource& source) {
    // The chunks are walked by their headers alone; the data chunk is never read.
    uint32_t byteRate = 0;
    uint64_t at = 12;
    uint8_t header[8 + 16];
    while (at + 8 <= source.size()) {
        if (source.read(at, header, 8) != 8) return -1.0;
        const uint32_t size = le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16 || source.read(at, header, sizeof header) != sizeof header) return -1.0;
            byteRate = le32(header + 8 + 8);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (byteRate == 0) return -1.0;
            // A stream written without knowing its length says 0 or ~0: take what the file holds.
            const uint64_t held = source.size() - (at + 8);
            const uint64_t length = (size == 0 || size == 0xFFFFFFFFu || size > held) ? held : size;
            return static_cast<double>(length) / byteRate;
        }
        at += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    return -1.0;
}

double flacSeconds(const std::vector<uint8_t>& b) {
    // STREAMINFO is always the first metadata block.
    if (b.size() < 8 + 18 || (b[4] & 0x7F) != 0) return -1.0;
    const uint8_t* info = b.data() + 8;
    const uint32_t rate = info[10] << 12 | info[11] << 4 | info[12] >> 4;
    const uint64_t samples = static_cast<uint64_t>(info[13] & 0x0F) << 32 | static_cast<uint64_t>(info[14]) << 24 |
                             info[15] << 16 | info[16] << 8 | info[17];
    if (rate == 0 || samples == 0) return -1.0;
    return static_cast<double>(samples) / rate;
}

double oggSeconds(ByteSource& source, const std::vector<uint8_t>& head) {
    // The first page carries the codec's identification header.
    if (head.size() < 28) return -1.0;
    const size_t packet = 27 + static_cast<size_t>(head[26]);
    double rate = 0.0;
    uint64_t skip = 0;
    if (tagAt(head, packet, "\x01vorbis") && packet + 16 <= head.size()) {
        rate = le32(head.data() + packet + 12);
    } else if (tagAt(head, packet, "OpusHead") && packet + 12 <= head.size()) {
        rate = 48000.0;
        skip = le16(head.data() + packet + 10);
    }
    if (rate <= 0.0) return -1.0;
    // The last page's granule position counts every sample of the stream: only the file's
    // last stretch, where that page must start, is read.
    const uint64_t size = source.size();
    const uint64_t tailStart = size > oggTailSize ? size - oggTailSize : 0;
    const std::vector<uint8_t> tail = readAt(source, tailStart, static_cast<size_t>(size - tailStart));
    if (tail.size() < 27) return -1.0;
    for (size_t at = tail.size() - 27 + 1; at-- > 0;) {
        if (tagAt(tail, at, "OggS")) {
            const uint64_t granule = le64(tail.data() + at + 6);
            if (granule == ~0ull || granule <= skip) return -1.0;
            return static_cast<double>(granule - skip) / rate;
        }
    }
    return -1.0;
}

double sourceSeconds(ByteSource& source) {
    const std::vector<uint8_t> head =
        readAt(source, 0, static_cast<size_t>(std::min<uint64_t>(headSize, source.size())));
    if (tagAt(head, 0, "RIFF") && tagAt(head, 8, "WAVE")) return wavSeconds(source);
    if (tagAt(head, 0, "fLaC")) return flacSeconds(head);
    if (tagAt(head, 0, "OggS")) return oggSeconds(source, head);
    return -1.0;
}

} // namespace

double audioBytesSeconds(const std::vector<uint8_t>& bytes) {
    MemorySource source(bytes);
    return sourceSeconds(source);
}

double audioFileSeconds(const std::string& path) {
    // Only a regular file is read, and the open never waits (a pipe in the music folder).
    int error = 0;
    std::FILE* file = openRegularStream(path.c_str(), error);
    if (file == nullptr) return -1.0;
    double seconds = -1.0;
    off_t size = -1;
    if (::fseeko(file, 0, SEEK_END) == 0) size = ::ftello(file);
    if (size > 0) {
        FileSource source(file, static_cast<uint64_t>(size));
        // A few buffers of at most 64 KiB are all it takes; should even those not be had, the
        // track is one whose length is unknown, like any other that cannot be read.
        try {
            seconds = sourceSeconds(source);
        } catch (const std::bad_alloc&) {
            seconds = -1.0;
        }
    }
    std::fclose(file);
    return seconds;
}
