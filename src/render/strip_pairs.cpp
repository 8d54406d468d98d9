#include "render/strip_pairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include "render/view_frame.h"

namespace {

// The strip's rows one by one. Everything lives in locals: a byte written to the screen could,
// for all the compiler knows, change anything read through a pointer. Gives v after the last row.
template <int32_t widthShift, bool readMask, bool markMask, bool clamp>
float drawTexelRows(const TexelRows& strip, float v, float dv, float lastRow) {
    uint8_t* pixel = strip.pixel;
    uint8_t* const mask = strip.mask;
    const uint8_t* const column = strip.column;
    const uint8_t* const shade = strip.shade;
    const std::ptrdiff_t pitch = strip.pitch;
    const int32_t count = strip.count;
    for (int32_t i = 0; i < count; ++i, v += dv, pixel += pitch) {
        if (readMask && mask[i] != 0) continue;
        const auto row = static_cast<uint32_t>(truncateInRange(clamp ? std::min(v, lastRow) : v));
        const uint32_t texel = column[row << widthShift];
        if (texel == 0) continue;
        if (markMask) mask[i] = 255;
        *pixel = shade[texel];
    }
    return v;
}

template <int32_t widthShift, bool clamp>
float drawTexelRowsAs(const WallStrip& s, const TexelRows& rows, float v) {
    if (s.readMask) {
        return s.markMask ? drawTexelRows<widthShift, true, true, clamp>(rows, v, s.dv, s.lastRow)
                          : drawTexelRows<widthShift, true, false, clamp>(rows, v, s.dv, s.lastRow);
    }
    return s.markMask ? drawTexelRows<widthShift, false, true, clamp>(rows, v, s.dv, s.lastRow)
                      : drawTexelRows<widthShift, false, false, clamp>(rows, v, s.dv, s.lastRow);
}

// The strip's rows before its last that are sure to keep v below lastRow + 1, where truncating v
// alone gives the same row as truncating min(v, lastRow): all but the last, or none. Each sum v + dv
// rounds up by at most 2^-24 of itself, so after j of them v is at most (v0 + j dv)(1 + 2 j 2^-24);
// the bound is taken in double with room to spare for its own rounding.
int32_t rowsBelowLast(const WallStrip& s) {
    const int32_t count = s.rows.count;
    if (count < 2 || count > (1 << 20) || !(s.v >= 0.0f) || !(s.dv >= 0.0f)) return 0;
    const double steps = count - 2;
    const double bound =
        (static_cast<double>(s.v) + steps * static_cast<double>(s.dv)) * (1.0 + 2.0 * (steps + 1.0) * 0x1p-24);
    return bound * (1.0 + 0x1p-30) < static_cast<double>(s.lastRow) + 1.0 ? count - 1 : 0;
}

// The first n rows of the strip, which then starts after them.
TexelRows takeRows(TexelRows& strip, int32_t n) {
    TexelRows head = strip;
    head.count = n;
    strip.pixel += static_cast<std::ptrdiff_t>(n) * strip.pitch;
    strip.mask += n;
    strip.count -= n;
    return head;
}

// The first n rows of a strip alone; its v moves on past them.
void drawAlone(WallStrip& s, int32_t n) {
    const int32_t unclamped = std::min(n, rowsBelowLast(s));
    if (unclamped > 0) {
        const TexelRows head = takeRows(s.rows, unclamped);
        s.v = s.widthShift == 8 ? drawTexelRowsAs<8, false>(s, head, s.v) : drawTexelRowsAs<7, false>(s, head, s.v);
        n -= unclamped;
    }
    if (n <= 0) return;
    const TexelRows head = takeRows(s.rows, n);
    s.v = s.widthShift == 8 ? drawTexelRowsAs<8, true>(s, head, s.v) : drawTexelRowsAs<7, true>(s, head, s.v);
}

// One strip's texture column, shades and rows, held in locals by the loop that draws it.
struct StripTexels {
    const uint8_t* column;
    const uint8_t* shade;
    float lastRow;
    int32_t widthShift;

    explicit StripTexels(const WallStrip& s)
        : column(s.rows.column), shade(s.rows.shade), lastRow(s.lastRow), widthShift(s.widthShift) {}

    // The texel of the row at v, as drawTexelRows draws it; true when it was not clear.
    bool draw(float v, uint8_t* pixel) const {
        const auto row = static_cast<uint32_t>(truncateInRange(std::min(v, lastRow)));
        const uint32_t texel = column[row << widthShift];
        if (texel == 0) return false;
        *pixel = shade[texel];
        return true;
    }
};

// The first n rows of two strips side by side: a, a last strip, marks nothing. A function of its
// own, so that its loop has the registers to itself; b's pixels are reached from a's.
template <bool readA, bool readB, bool markB>
[[gnu::noinline]] void drawSideBySide(WallStrip& a, WallStrip& b, int32_t n) {
    const StripTexels texelsA(a);
    const StripTexels texelsB(b);
    uint8_t* pixel = a.rows.pixel;
    const std::ptrdiff_t toB = b.rows.pixel - a.rows.pixel;
    const uint8_t* mask = a.rows.mask;
    uint8_t* maskB = b.rows.mask;
    const std::ptrdiff_t pitch = a.rows.pitch;
    float va = a.v;
    float vb = b.v;
    const float dva = a.dv;
    const float dvb = b.dv;
    for (int32_t i = 0; i < n; ++i, va += dva, vb += dvb, pixel += pitch) {
        if (!readA || mask[i] == 0) texelsA.draw(va, pixel);
        if (!readB || maskB[i] == 0) {
            if (texelsB.draw(vb, pixel + toB) && markB) maskB[i] = 255;
        }
    }
    a.v = va;
    b.v = vb;
    takeRows(a.rows, n);
    takeRows(b.rows, n);
}

// The first n rows of two strips side by side, v below lastRow + 1 on every row: both texture
// rows stepped in one vector (each lane's sums round exactly as the scalar's do), one conversion
// and one multiply by the texture widths for the pair. A texel's place, row x width, is below
// 2^15 in every texture, so 16-bit products of the rows' low halves give it.
template <bool readA, bool readB, bool markB>
[[gnu::noinline]] void drawSideBySideInLanes(WallStrip& a, WallStrip& b, int32_t n) {
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int32_t __attribute__((vector_size(16)));
    using Halves = int16_t __attribute__((vector_size(16)));
    const auto widthA = static_cast<int16_t>(1 << a.widthShift);
    const auto widthB = static_cast<int16_t>(1 << b.widthShift);
    const Halves widths{widthA, 0, widthB, 0, 0, 0, 0, 0};
    const uint8_t* const columnA = a.rows.column;
    const uint8_t* const shadeA = a.rows.shade;
    const uint8_t* const columnB = b.rows.column;
    const uint8_t* const shadeB = b.rows.shade;
    uint8_t* pixel = a.rows.pixel;
    const std::ptrdiff_t toB = b.rows.pixel - a.rows.pixel;
    const uint8_t* mask = a.rows.mask;
    uint8_t* maskB = b.rows.mask;
    const std::ptrdiff_t pitch = a.rows.pitch;
    Floats v{a.v, b.v, 0.0f, 0.0f};
    const Floats dv{a.dv, b.dv, 0.0f, 0.0f};
    for (int32_t i = 0; i < n; ++i, v += dv, pixel += pitch) {
        const Halves rowHalves = std::bit_cast<Halves>(__builtin_convertvector(v, Ints));
        const auto rows = std::bit_cast<std::array<uint32_t, 4>>(rowHalves * widths);
        if (!readA || mask[i] == 0) {
            const uint32_t texel = columnA[rows[0]];
            if (texel != 0) *pixel = shadeA[texel];
        }
        if (!readB || maskB[i] == 0) {
            const uint32_t texel = columnB[rows[1]];
            if (texel != 0) {
                pixel[toB] = shadeB[texel];
                if (markB) maskB[i] = 255;
            }
        }
    }
    a.v = v[0];
    b.v = v[1];
    takeRows(a.rows, n);
    takeRows(b.rows, n);
}

template <bool readA>
void drawSideBySideAs(WallStrip& a, WallStrip& b, int32_t n) {
    if (b.readMask) {
        b.markMask ? drawSideBySide<readA, true, true>(a, b, n) : drawSideBySide<readA, true, false>(a, b, n);
    } else {
        b.markMask ? drawSideBySide<readA, false, true>(a, b, n) : drawSideBySide<readA, false, false>(a, b, n);
    }
}

template <bool readA>
void drawSideBySideInLanesAs(WallStrip& a, WallStrip& b, int32_t n) {
    if (b.readMask) {
        b.markMask ? drawSideBySideInLanes<readA, true, true>(a, b, n)
                   : drawSideBySideInLanes<readA, true, false>(a, b, n);
    } else {
        b.markMask ? drawSideBySideInLanes<readA, false, true>(a, b, n)
                   : drawSideBySideInLanes<readA, false, false>(a, b, n);
    }
}

// Whether a strip's texel places, row x width up to its last row, fit the 16-bit products of
// drawSideBySideInLanes.
bool placesFitInHalves(const WallStrip& s) {
    return s.widthShift >= 0 && s.widthShift < 15 && s.lastRow >= 0.0f &&
           (static_cast<double>(s.lastRow) + 1.0) * static_cast<double>(1 << s.widthShift) <= 32768.0;
}

// A waiting last strip and the next strip: as many rows of each as both have side by side, from
// each one's first row (neighbouring columns' walls mostly start on one row, and then share the
// screen's cache lines too). The rest of the longer is left to the caller.
void drawBoth(WallStrip& a, WallStrip& b) {
    const int32_t both = std::min(a.rows.count, b.rows.count);
    int32_t inLanes = 0;
    if (both > 0 && placesFitInHalves(a) && placesFitInHalves(b)) {
        inLanes = std::min({both, rowsBelowLast(a), rowsBelowLast(b)});
        if (inLanes > 0) {
            a.readMask ? drawSideBySideInLanesAs<true>(a, b, inLanes) : drawSideBySideInLanesAs<false>(a, b, inLanes);
        }
    }
    const int32_t rest = both - inLanes;
    if (rest > 0) a.readMask ? drawSideBySideAs<true>(a, b, rest) : drawSideBySideAs<false>(a, b, rest);
}

} // namespace

void drawStripAlone(WallStrip& strip) { drawAlone(strip, strip.rows.count); }

void takeStrip(StripPairs& pairs, const WallStrip& strip, bool lastInColumn) {
    if (pairs.holding) {
        WallStrip next = strip;
        drawBoth(pairs.waiting, next);
        // The rest of the longer waits for the next strip in turn, unless more of its own column
        // is to come: a last strip's rows are the last its column draws, whenever they are drawn.
        if (pairs.waiting.rows.count > 0) return;
        pairs.holding = false;
        if (next.rows.count <= 0) return;
        if (!lastInColumn) {
            drawStripAlone(next);
            return;
        }
        pairs.waiting = next;
        pairs.holding = true;
        return;
    }
    if (lastInColumn) {
        pairs.waiting = strip;
        pairs.holding = true;
        return;
    }
    WallStrip alone = strip;
    drawStripAlone(alone);
}

void finishStrips(StripPairs& pairs) {
    if (!pairs.holding) return;
    drawStripAlone(pairs.waiting);
    pairs.holding = false;
}
