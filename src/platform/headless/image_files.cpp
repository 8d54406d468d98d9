// Writing pictures for people to look at: binary PPM and uncompressed PNG, no libraries needed.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// Turns 0xRRGGBB pixels into complete PPM or PNG files in memory and writes each with a single
// call. Both writers first check that the pixel count fits the size, then build a byte vector and
// pass it to writeAll. For PNG the rows become raw bytes, these are wrapped in a zlib stream, and
// chunk() frames that stream with a length and a CRC. The CRC register is inverted on entry and
// exit, so an earlier result can be passed in to continue over more data.
uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the body alone, while the CRC covers the type and the body; hence the two are
// joined first. An empty body, as in IEND, gives length 0 and a CRC over the four type letters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    putBig32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig32(out, crc32(typed.data(), typed.size()));
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it can also fail
    // itself when buffered bytes do not reach the disk.
    return std::fclose(file) == 0 && ok;
}

bool sizeMatches(const std::vector<uint32_t>& rgb, int32_t width, int32_t height) {
    // The sign checks must precede the casts, which would turn a negative size into a huge one.
    return width > 0 && height > 0 && rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

} // namespace

namespace headless {

bool writePpm(const std::string& path, const std::vector<uint32_t>& rgb, int32_t width, int32_t height) {
    if (!sizeMatches(rgb, width, height)) return false;
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    for (uint32_t pixel : rgb) {
        bytes.push_back(static_cast<uint8_t>(pixel >> 16));
        bytes.push_back(static_cast<uint8_t>(pixel >> 8));
        bytes.push_back(static_cast<uint8_t>(pixel));
    }
    return writeAll(path, bytes);
}

bool writePng(const std::string& path, const std::vector<uint32_t>& rgb, int32_t width, int32_t height) {
    if (!sizeMatches(rgb, width, height)) return false;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            raw.push_back(static_cast<uint8_t>(pixel >> 16));
            raw.push_back(static_cast<uint8_t>(pixel >> 8));
            raw.push_back(static_cast<uint8_t>(pixel));
        }
    }
    // A zlib stream of stored blocks: bigger than compressed, but exact and tiny to write.
    std::vector<uint8_t> zlib{0x78, 0x01};
    size_t at = 0;
    do {
        // A stored block's length field has 16 bits, hence at most 65535 bytes. A 640x400 picture
        // has 768400 raw bytes: 11 full blocks and a last one of 47515, cut without regard to
        // rows.
        size_t block = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + block == raw.size();
        zlib.push_back(last ? 1 : 0);
        // Length, then its complement, both low byte first: 5 bytes give 05 00 FA FF.
        zlib.push_back(static_cast<uint8_t>(block));
        zlib.push_back(static_cast<uint8_t>(block >> 8));
        zlib.push_back(static_cast<uint8_t>(~block));
        zlib.push_back(static_cast<uint8_t>(~block >> 8));
        zlib.insert(zlib.end(),
                    raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + block));
        at += block;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, filter bytes included but block headers not. It is stored high
    // byte first, unlike the block lengths.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(zlib, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    return writeAll(path, png);
}

} // namespace headless
