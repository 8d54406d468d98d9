#include "platform/devices/scaled_page.h"

#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies a window row into place. The window's pixels are read by the display server, not by
// us: on x86 they are written past the cache, four at a time, which spares fetching every line
// first from wherever the server left it.
void storeRow(uint32_t* row, const uint32_t* line, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x < width && (reinterpret_cast<uintptr_t>(row + x) & 15u) != 0; ++x) row[x] = line[x];
    for (; x + 4 <= width; x += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x)));
    }
#endif
    for (; x < width; ++x) row[x] = line[x];
}

// A window row at one window pixel per page pixel, stored as storeRow does.
void convertRow(const uint8_t* in, const uint32_t* table, uint32_t* row, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x < width && (reinterpret_cast<uintptr_t>(row + x) & 15u) != 0; ++x) row[x] = table[in[x]];
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_setr_epi32(static_cast<int>(table[in[x]]),
                                            static_cast<int>(table[in[x + 1]]),
                                            static_cast<int>(table[in[x + 2]]),
                                            static_cast<int>(table[in[x + 3]]));
        _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
    }
#endif
    for (; x < width; ++x) row[x] = table[in[x]];
}

} // namespace

Placement letterbox(int32_t windowWidth, int32_t windowHeight, int32_t aspectWidth, int32_t aspectHeight) {
    Placement place;
    if (aspectWidth <= 0 || aspectHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return place;
    // Single precision and truncation, as the renderer works it out: the scale of the tighter
    // side, and the picture centred along the other by the floor of its extent.
    const float wanted = static_cast<float>(aspectWidth) / static_cast<float>(aspectHeight);
    const float real = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const auto extent = [](int32_t size, float scale) {
        return static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(size) * scale)));
    };
    float scale = 0.0f;
    if (std::fabs(static_cast<double>(wanted - real)) < 0.0001) {
        scale = static_cast<float>(windowWidth) / static_cast<float>(aspectWidth);
    } else if (wanted > real) {
        scale = static_cast<float>(windowWidth) / static_cast<float>(aspectWidth);
        place.y = (windowHeight - extent(aspectHeight, scale)) / 2;
    } else {
        scale = static_cast<float>(windowHeight) / static_cast<float>(aspectHeight);
        place.x = (windowWidth - extent(aspectWidth, scale)) / 2;
    }
    // The copy itself covers the aspect's size at that scale, truncated.
    place.width = static_cast<int32_t>(static_cast<float>(aspectWidth) * scale);
    place.height = static_cast<int32_t>(static_cast<float>(aspectHeight) * scale);
    return place;
}

RowSpan scalePageRows(const Image& page, const std::array<uint32_t, 256>& lookup, const Placement& place, uint32_t* out,
                      int32_t pitch, int32_t firstRow, int32_t lastRow) {
    RowSpan drawn{0, -1};
    if (page.width <= 0 || page.height <= 0 || place.width <= 0 || place.height <= 0) return drawn;
    // 16.16 steps from the middle of the first source pixel, as the renderer's nearest stretch.
    const uint32_t stepX = (static_cast<uint32_t>(page.width) << 16) / static_cast<uint32_t>(place.width);
    const uint32_t stepY = (static_cast<uint32_t>(page.height) << 16) / static_cast<uint32_t>(place.height);
    const uint32_t* const table = lookup.data();
    // Each source row is made once, in a line that stays in the cache, and stored to every
    // window row that repeats it.
    static std::vector<uint32_t> line;
    line.resize(static_cast<size_t>(place.width));
    uint32_t* const made = line.data();
    int32_t madeSource = -1;
    uint32_t positionY = stepY / 2;
    for (int32_t y = 0; y < place.height; ++y, positionY += stepY) {
        const int32_t source = static_cast<int32_t>(positionY >> 16);
        if (source < firstRow) continue;
        if (source > lastRow) break;
        uint32_t* row = out + static_cast<std::ptrdiff_t>(place.y + y) * pitch + place.x;
        if (place.width == page.width) {
            convertRow(page.pixels + static_cast<std::ptrdiff_t>(source) * page.pitch, table, row, place.width);
        } else {
            if (source != madeSource) {
                const uint8_t* in = page.pixels + static_cast<std::ptrdiff_t>(source) * page.pitch;
                uint32_t positionX = stepX / 2;
                for (int32_t x = 0; x < place.width; ++x, positionX += stepX) made[x] = table[in[positionX >> 16]];
                madeSource = source;
            }
            storeRow(row, made, place.width);
        }
        if (drawn.first > drawn.last) drawn.first = place.y + y;
        drawn.last = place.y + y;
    }
#if defined(__SSE2__)
    _mm_sfence(); // the stored rows are out before the display is told of them
#endif
    return drawn;
}
