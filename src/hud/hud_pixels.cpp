// Direct pixel writes of the HUD and the half-size put of the compact dashboard.
#include <algorithm>
#include <bit>
#include <cstring>
#include "hud/dashboard.h"
#include "platform/byte_lanes.h"

namespace {

using Pairs16 = uint16_t __attribute__((vector_size(32)));

// Sixteen pixels from every second source byte, the low byte of each little-endian pair, put
// transparently.
void putHalfBlock(uint8_t* out, const uint8_t* in) {
    static_assert(std::endian::native == std::endian::little);
    Pairs16 pairs;
    std::memcpy(&pairs, in, sizeof pairs);
    storeLanes(out, overlayLanes(__builtin_convertvector(pairs, ByteLanes), loadLanes(out)));
}

// count pixels from in[0], in[2], ...; a block never reads past the last byte it puts. The
// last block ends at the row's end and may put pixels again, which come out the same.
void putHalfRow(uint8_t* out, const uint8_t* in, int32_t count) {
    if (count < 16) {
        for (int32_t i = 0; i < count; ++i) {
            if (in[2 * i] != 0) out[i] = in[2 * i];
        }
        return;
    }
    for (int32_t i = 0; i + 16 < count; i += 16) putHalfBlock(out + i, in + 2 * i);
    putHalfBlock(out + count - 16, in + 2 * (count - 16));
}

} // namespace

void putHalfSize(Image& into, const Image& image, int32_t x, int32_t y) {
    Image* target = &into;
    if (target->pixels == nullptr || image.pixels == nullptr) return;
    // Callers stay inside at the left and top; the clipping only keeps a stray caller in the buffer.
    const int32_t firstColumn = std::max(0, -x);
    const int32_t endColumn = std::min(image.width / 2, target->width - x);
    if (firstColumn >= endColumn) return;
    for (int32_t j = std::max(0, -y); j < image.height / 2; ++j) {
        int32_t row = y + j;
        if (row >= target->height) break;
        const uint8_t* source = image.pixels + static_cast<size_t>(2 * j) * image.pitch;
        uint8_t* destination = target->pixels + static_cast<size_t>(row) * target->pitch;
        putHalfRow(destination + x + firstColumn, source + 2 * firstColumn, endColumn - firstColumn);
    }
}

void writePixel(Image& into, int32_t x, int32_t y, uint8_t colour) {
    Image* target = &into;
    // Every caller stays inside the screen; the test keeps a wild value from reaching past the buffer.
    if (target->pixels == nullptr || x < 0 || y < 0 || x >= target->width || y >= target->height) return;
    target->pixels[static_cast<size_t>(y) * target->pitch + static_cast<size_t>(x)] = colour;
}
