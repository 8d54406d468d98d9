#include "platform/devices/scaled_page.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies a window row into place. The window's pixels are read by the display server, not by
// us: on x86 they are written past the cache, sixteen at a time, which spares fetching every
// line first from wherever the server left it.
void storeRow(uint32_t* row, const uint32_t* line, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x < width && (reinterpret_cast<uintptr_t>(row + x) & 15u) != 0; ++x) row[x] = line[x];
    const auto copyFour = [&](int32_t at) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(row + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)));
    };
    for (; x + 16 <= width; x += 16) {
        copyFour(x);
        copyFour(x + 4);
        copyFour(x + 8);
        copyFour(x + 12);
    }
    for (; x + 4 <= width; x += 4) copyFour(x);
#endif
    for (; x < width; ++x) row[x] = line[x];
}

#if defined(__SSE2__)
// The lookups of four page pixels side by side.
__m128i lookUpFour(const uint8_t* in, const uint32_t* table) {
    return _mm_setr_epi32(static_cast<int>(table[in[0]]),
                          static_cast<int>(table[in[1]]),
                          static_cast<int>(table[in[2]]),
                          static_cast<int>(table[in[3]]));
}
#endif

// A window row at one window pixel per page pixel, written past the cache as storeRow does, a
// pixel at a time: that takes fewer instructions than putting four lookups side by side.
void convertRow(const uint8_t* in, const uint32_t* table, uint32_t* row, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    const auto convert = [&](int32_t at) {
        _mm_stream_si32(reinterpret_cast<int*>(row + at), static_cast<int>(table[in[at]]));
    };
    for (; x + 8 <= width; x += 8) {
        convert(x);
        convert(x + 1);
        convert(x + 2);
        convert(x + 3);
        convert(x + 4);
        convert(x + 5);
        convert(x + 6);
        convert(x + 7);
    }
#endif
    for (; x < width; ++x) row[x] = table[in[x]];
}

// Calls draw(from, to) for each run of set pieces of a page row width pixels wide, [from, to)
// in page pixels; all of them, ~0, is one run over the whole row.
template <typename Draw>
void forEachRun(uint64_t pieces, int32_t width, Draw draw) {
    const int32_t piece = pieceWidth(width);
    while (pieces != 0) {
        const int32_t first = std::countr_zero(pieces);
        const int32_t run = std::countr_one(pieces >> first);
        draw(first * piece, std::min(width, (first + run) * piece));
        if (first + run >= 64) break;
        pieces &= ~((uint64_t{1} << (first + run)) - 1);
    }
}

// A row of the page at twice its width: each page pixel looked up once and stored twice.
void makeDoubledLine(const uint8_t* in, const uint32_t* table, uint32_t* made, int32_t pageWidth) {
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= pageWidth; x += 4) {
        const __m128i four = lookUpFour(in + x, table);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(made + 2 * x), _mm_unpacklo_epi32(four, four));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(made + 2 * x + 4), _mm_unpackhi_epi32(four, four));
    }
#endif
    for (; x < pageWidth; ++x) {
        const uint64_t pair = table[in[x]] * 0x0000000100000001ull;
        std::memcpy(made + 2 * x, &pair, sizeof pair);
    }
}

// The page column under each window pixel of a row, for one page and picture width: every row
// of the picture steps the same, so the positions are worked out once per size.
const uint16_t* sourceColumns(int32_t pageWidth, int32_t placeWidth, uint32_t stepX) {
    static std::vector<uint16_t> columns;
    static int32_t madeForPage = -1;
    static int32_t madeForPlace = -1;
    if (madeForPage != pageWidth || madeForPlace != placeWidth) {
        columns.resize(static_cast<size_t>(placeWidth));
        uint32_t positionX = stepX / 2;
        for (int32_t x = 0; x < placeWidth; ++x, positionX += stepX)
            columns[x] = static_cast<uint16_t>(positionX >> 16);
        madeForPage = pageWidth;
        madeForPlace = placeWidth;
    }
    return columns.data();
}

// A row of the page at any width, through the columns sourceColumns hands out.
void makeScaledLine(const uint8_t* in, const uint32_t* table, const uint16_t* columns, uint32_t* made,
                    int32_t placeWidth) {
    for (int32_t x = 0; x < placeWidth; ++x) made[x] = table[in[columns[x]]];
}

// Whether a piece of a row differs, copied over when it does.
bool copyPiece(uint8_t* mine, const uint8_t* theirs, size_t bytes) {
    if (std::memcmp(mine, theirs, bytes) == 0) return false;
    std::memcpy(mine, theirs, bytes);
    return true;
}

} // namespace

int32_t pieceWidth(int32_t pageWidth) { return 16 * std::max(1, (pageWidth + 1023) / 1024); }

uint64_t copyChangedPieces(uint8_t* mine, const uint8_t* theirs, int32_t width) {
    // Most rows of a menu, and the still ones of a drive, are told apart by one quick compare.
    if (width <= 0 || std::memcmp(mine, theirs, static_cast<size_t>(width)) == 0) return 0;
    const int32_t piece = pieceWidth(width);
    uint64_t changed = 0;
    int32_t x = 0;
    int32_t bit = 0;
#if defined(__SSE2__)
    // Pieces of 16 are compared and copied whole, without a branch.
    const int32_t wholePieces = piece == 16 ? width / 16 * 16 : 0;
    for (; x < wholePieces; x += 16, ++bit) {
        const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theirs + x));
        const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mine + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mine + x), now);
        changed |= static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(now, was)) != 0xFFFF) << bit;
    }
#endif
    for (; x < width; x += piece, ++bit) {
        if (copyPiece(mine + x, theirs + x, static_cast<size_t>(std::min(piece, width - x)))) {
            changed |= uint64_t{1} << bit;
        }
    }
    return changed;
}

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
                      int32_t pitch, int32_t firstRow, int32_t lastRow, const uint64_t* changedPieces) {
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
    // At exactly twice the width (320 wide in a 640 window) window pixel x shows page pixel x / 2.
    const bool doubled = place.width == 2 * page.width;
    const uint16_t* const columns =
        doubled || place.width == page.width ? nullptr : sourceColumns(page.width, place.width, stepX);
    int32_t madeSource = -1;
    uint32_t positionY = stepY / 2;
    for (int32_t y = 0; y < place.height; ++y, positionY += stepY) {
        const int32_t source = static_cast<int32_t>(positionY >> 16);
        if (source < firstRow) continue;
        if (source > lastRow) break;
        const uint64_t pieces = changedPieces != nullptr ? changedPieces[source] : ~uint64_t{0};
        if (pieces == 0) continue;
        uint32_t* row = out + static_cast<std::ptrdiff_t>(place.y + y) * pitch + place.x;
        const uint8_t* in = page.pixels + static_cast<std::ptrdiff_t>(source) * page.pitch;
        if (place.width == page.width) {
            forEachRun(pieces, page.width, [&](int32_t from, int32_t to) {
                convertRow(in + from, table, row + from, to - from);
            });
        } else if (doubled) {
            // Only the changed pieces of the line are made, and stored.
            if (source != madeSource) {
                forEachRun(pieces, page.width, [&](int32_t from, int32_t to) {
                    makeDoubledLine(in + from, table, made + 2 * from, to - from);
                });
                madeSource = source;
            }
            forEachRun(pieces, page.width, [&](int32_t from, int32_t to) {
                storeRow(row + 2 * from, made + 2 * from, 2 * (to - from));
            });
        } else {
            if (source != madeSource) {
                makeScaledLine(in, table, columns, made, place.width);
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
