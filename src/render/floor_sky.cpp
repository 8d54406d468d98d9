// The flat-coloured ground below the walls and the sky panorama above them.
#include "render/floor_sky.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "render/game_context.h"
#include "render/view_cells.h"
#include "render/view_scratch.h"
#include "core/numeric.h"
#include "core/random_table.h"

uint8_t pickupFlashColour(const SessionState& state) { return static_cast<uint8_t>((state.frameCounter % 2) * 8 + 1); }

namespace {

// The day sky is the night panorama seen through the recolour table's negative. The panorama
// seldom changes once loaded, so its negative is made once (again only if the panorama's pixels or
// the table differ) instead of looking every sky pixel up in every frame. The pixels themselves are
// compared, not the image's address: a panorama redrawn or reloaded in place must not keep an old sky.
const Image& daySky(DaySky& cache, const GameContext& art, const Image& night) {
    std::vector<uint8_t>& madeFrom = cache.madeFrom;
    std::array<uint8_t, 256>& madeWith = cache.madeWith;
    Image& day = cache.day;
    std::array<uint8_t, 256> negative{};
    for (int32_t c = 0; c < 256; ++c) negative[static_cast<std::size_t>(c)] = recolour(art, c, 2);
    const std::size_t size = static_cast<std::size_t>(night.pitch) * static_cast<std::size_t>(night.height);
    const bool same = negative == madeWith && day.width == night.width && day.height == night.height &&
                      day.pitch == night.pitch && madeFrom.size() == size &&
                      std::memcmp(madeFrom.data(), night.pixels, size) == 0;
    if (!same) {
        day.width = night.width;
        day.height = night.height;
        day.pitch = night.pitch;
        day.storage.assign(size, 0);
        day.pixels = day.storage.data();
        madeFrom.assign(night.pixels, night.pixels + size);
        for (std::size_t i = 0; i < size; ++i) day.pixels[i] = negative[night.pixels[i]];
        madeWith = negative;
    }
    return day;
}

// Every second byte of the source, side by side, sixteen at a time: the low byte of each
// little-endian pair of bytes. A block never reads past the last byte it copies.
void copyEveryOther(uint8_t* destination, const uint8_t* source, int32_t count) {
    using Pairs = uint16_t __attribute__((vector_size(32)));
    using Bytes = uint8_t __attribute__((vector_size(16)));
    static_assert(std::endian::native == std::endian::little);
    int32_t i = 0;
    for (; i + 16 < count; i += 16) {
        Pairs pairs;
        std::memcpy(&pairs, source + 2 * i, sizeof pairs);
        const Bytes low = __builtin_convertvector(pairs, Bytes);
        std::memcpy(destination + i, &low, sizeof low);
    }
    if (i < count && count > 16) {
        // The last sixteen as the high bytes of pairs starting a byte early, which end on the
        // last byte copied; the bytes written twice get the same value.
        const int32_t last = count - 16;
        Pairs pairs;
        std::memcpy(&pairs, source + 2 * last - 1, sizeof pairs);
        const Bytes high = __builtin_convertvector(pairs >> 8, Bytes);
        std::memcpy(destination + last, &high, sizeof high);
        return;
    }
    for (; i < count; ++i) destination[i] = source[2 * i];
}

// Every advance-th byte of the source into the even bytes of the destination, sixteen at a time;
// the odd bytes between them are written back as they were. A block never reads past the last
// source byte it copies, nor past the byte after its last even one, which the next block writes.
template <int32_t advance>
void copyToEvenBytes(uint8_t* destination, const uint8_t* source, int32_t count) {
    using Pairs = uint16_t __attribute__((vector_size(32)));
    using Words = uint32_t __attribute__((vector_size(64)));
    static_assert(std::endian::native == std::endian::little);
    static_assert(advance == 2 || advance == 4);
    int32_t i = 0;
    for (; i + 16 < count; i += 16) {
        Pairs low;
        if constexpr (advance == 2) {
            std::memcpy(&low, source + 2 * i, sizeof low);
        } else {
            Words words;
            std::memcpy(&words, source + 4 * i, sizeof words);
            low = __builtin_convertvector(words & 0xFFu, Pairs);
        }
        Pairs pairs;
        std::memcpy(&pairs, destination + 2 * i, sizeof pairs);
        pairs = (pairs & 0xFF00u) | (low & 0x00FFu);
        std::memcpy(destination + 2 * i, &pairs, sizeof pairs);
    }
    for (; i < count; ++i) destination[2 * i] = source[advance * i];
}

} // namespace

void drawSky(const ViewScene& scene, const Camera& cam, const GameContext& art, ViewScratch& scratch, Image& target) {
    const Pose& viewPose = scene.view;
    const int32_t width = target.width;
    const int32_t step = scene.lowDetail ? 2 : 1;
    if (scene.lightning) {
        const int32_t last = roundHalfEven(cam.viewTop + target.height / 2.0);
        for (int32_t r = cam.viewTop; r <= last; ++r) {
            uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(r) * target.pitch;
            for (int32_t x = 0; x <= width - 1; x += step) row[x] = 20;
        }
        return;
    }
    const Image* panorama = art.skyPanorama;
    if (panorama == nullptr || panorama->pixels == nullptr) return;

    // 640 pixels of panorama per 60 degrees of turn.
    int32_t offset = roundHalfEven(viewPose.angle / 1200.0 * 1280.0) % 640;
    int32_t rows = 240;
    int32_t sourceStep = 1;
    int32_t rowSkip = 0;
    if (width == 320) {
        // Half resolution both ways: every second column and every second row.
        offset = roundHalfEven(offset / 2.0);
        rows = 93;
        sourceStep = 2;
        rowSkip = panorama->pitch;
    }
    if (scene.day) panorama = &daySky(scratch.daySky, art, *panorama);
    const std::ptrdiff_t sourceStart = static_cast<std::ptrdiff_t>(offset) * sourceStep;
    // The source runs on from row to row, so a row's overrun past column 639 comes from the next image row.
    const std::ptrdiff_t sourceSize = static_cast<std::ptrdiff_t>(panorama->pitch) * panorama->height;
    const std::ptrdiff_t sourceAdvance = static_cast<std::ptrdiff_t>(step) * sourceStep;
    const int32_t pixelsPerRow = (width + step - 1) / step;
    const std::ptrdiff_t sourcePerRow = pixelsPerRow * sourceAdvance + rowSkip;
    for (int32_t row = 0; row < rows - 1; ++row) {
        const std::ptrdiff_t first = sourceStart + row * sourcePerRow;
        if (first + (pixelsPerRow - 1) * sourceAdvance >= sourceSize) return; // a panorama too small for the screen
        const uint8_t* source = panorama->pixels + first;
        uint8_t* destination = target.pixels + static_cast<std::ptrdiff_t>(cam.viewTop + row) * target.pitch;
        if (step == 1 && sourceStep == 1) {
            std::memcpy(destination, source, static_cast<std::size_t>(width));
        } else if (step == 1) {
            copyEveryOther(destination, source, pixelsPerRow);
        } else if (sourceAdvance == 2) {
            copyToEvenBytes<2>(destination, source, pixelsPerRow);
        } else if (sourceAdvance == 4) {
            copyToEvenBytes<4>(destination, source, pixelsPerRow);
        } else {
            for (int32_t i = 0; i < pixelsPerRow; ++i) destination[i * step] = source[i * sourceAdvance];
        }
    }
}

FloorSpan floorSpan(Ray& ray, const Pose& viewPose, int32_t firstRow) {
    FloorSpan span;
    span.firstRow = firstRow;
    const float viewerX = viewPose.x - 0.5f;
    const float viewerY = viewPose.y - 0.5f;
    span.dx = (ray.x - 0.5f) - viewerX;
    span.dy = (ray.y - 0.5f) - viewerY;
    if (ray.z < 1.0f) ray.z = 1.0f;
    span.q = 1.0f / ray.z;
    return span;
}

namespace {

// One ground pixel of a column's span on row r.
template <class ReadCell>
inline uint8_t groundPixel(const ViewFrame& frame, const FloorSpan& span, ReadCell readCell, float viewerX,
                           float viewerY, float rowDistance, const uint8_t* shades, int32_t level) {
    const float t = span.q * rowDistance;
    const int32_t cx = roundSmallHalfEven(t * span.dx + viewerX);
    const int32_t cy = roundSmallHalfEven(t * span.dy + viewerY);
    const uint32_t cell = readCell(cx, cy);
    const int32_t colour = isPickup(cell) != 0 ? frame.pickupColour : groundColour(cell) + frameCoin(frame, cx, cy);
    return shades[colour * shadeLevelCount + level];
}

// One past the last covered row of a cover-mask column in [first, end), or first if none is.
int32_t pastLastCovered(const uint8_t* column, int32_t first, int32_t end) {
    int32_t r = end;
    // Eight clear rows at a time: the ground below a column's walls is mostly uncovered.
    for (; r - first >= 8; r -= 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, column + r - 8, sizeof eight);
        if (eight != 0) break;
    }
    while (r > first && column[r - 1] == 0) --r;
    return r;
}

using Lanes = FloorLanes;
using IntLanes = int32_t __attribute__((vector_size(16)));

// Each lane's place in the frame's cell copy, (cx - x0) x span + (cy - y0), and its coin entry,
// (3 cx + 5 cy) AND 255, for cells that lie inside the copy.
struct QuadCells {
    IntLanes index;
    IntLanes coin;
};

inline QuadCells quadCells(IntLanes cx, IntLanes cy, int32_t x0, int32_t y0) {
#if defined(__SSE2__)
    // The copy's columns and rows fit in 16 bits: one multiply-add of each lane's pair gives a sum.
    const __m128i pairs = std::bit_cast<__m128i>((cx - x0) | ((cy - y0) << 16));
    const __m128i index = _mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | ViewWindow::span));
    const __m128i coin = _mm_madd_epi16(pairs, _mm_set1_epi32(5 << 16 | 3));
    return {std::bit_cast<IntLanes>(index), (std::bit_cast<IntLanes>(coin) + (3 * x0 + 5 * y0)) & 255};
#else
    return {(cx - x0) * ViewWindow::span + (cy - y0), (3 * cx + 5 * cy) & 255};
#endif
}

// The spans of every stride-th column gathered by fours; a missing column past the last draws nothing.
const std::vector<ColumnQuad>& columnQuads(std::vector<ColumnQuad>& quads, const std::vector<FloorSpan>& spans,
                                           const std::vector<int32_t>& quickFrom, std::size_t stride) {
    const std::size_t count = (spans.size() + stride - 1) / stride;
    quads.assign((count + 3) / 4, ColumnQuad{});
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t x = k * stride;
        ColumnQuad& quad = quads[k / 4];
        const int32_t lane = static_cast<int32_t>(k % 4);
        quad.q[lane] = spans[x].q;
        quad.dx[lane] = spans[x].dx;
        quad.dy[lane] = spans[x].dy;
        quad.firstRow = std::min(quad.firstRow, spans[x].firstRow);
        quad.allQuick = lane == 0 ? quickFrom[x] : std::max(quad.allQuick, quickFrom[x]);
    }
    if (count % 4 != 0) quads.back().allQuick = std::numeric_limits<int32_t>::max();
    return quads;
}

// True when no odd column has ground to draw, as in low detail: the ground is then drawn in
// the even columns alone, four of them at a time.
bool evenColumnsOnly(const std::vector<FloorSpan>& spans) {
    for (std::size_t x = 1; x < spans.size(); x += 2) {
        if (spans[x].firstRow != std::numeric_limits<int32_t>::max()) return false;
    }
    return true;
}

// Made again only when the frame's coins differ from those they were made with.
const GroundOffsets& groundOffsets(GroundOffsets& offsets, const ViewFrame& frame) {
    offsets.flash = static_cast<uint16_t>(frame.pickupColour * shadeLevelCount);
    if (offsets.made && frame.coins == offsets.madeWith) return offsets;
    offsets.madeWith = frame.coins;
    offsets.made = true;
    for (uint32_t kind = 0; kind < 8; ++kind) {
        for (uint32_t coin = 0; coin < 256; ++coin) {
            const int32_t colour = kindColours[kind] + frame.coins[coin];
            offsets.byKindAndCoin[kind << 8 | coin] = static_cast<uint16_t>(colour * shadeLevelCount);
        }
    }
    return offsets;
}

// The ground between a span's first and last cells, which lie inside the frame's cell copy.
// Locals, because a byte written to the screen could, for all the compiler knows, change them.
struct QuickGround {
    const uint32_t* copy;
    int32_t x0;
    int32_t y0;
    const uint16_t* offsets; // GroundOffsets::byKindAndCoin
    uint16_t flash;
    float viewerX;
    float viewerY;

    uint8_t colourOf(uint32_t index, uint32_t coin, const uint8_t* rowShades) const {
        const uint32_t cell = copy[index];
        // Read either way, so that the rare pickup is a selection rather than a jump.
        const uint32_t ground = offsets[(cell & 7u) << 8 | coin];
        return rowShades[isPickup(cell) != 0 ? flash : ground];
    }

    uint8_t pixel(const FloorSpan& span, float rowDistance, const uint8_t* rowShades) const {
        const float t = span.q * rowDistance;
        const int32_t cx = roundHalfEvenInRange(t * span.dx + viewerX);
        const int32_t cy = roundHalfEvenInRange(t * span.dy + viewerY);
        const auto index = static_cast<uint32_t>((cx - x0) * ViewWindow::span + (cy - y0));
        return colourOf(index, static_cast<uint32_t>(3 * cx + 5 * cy) & 255u, rowShades);
    }

    // The run of quads from the first on, up to the end, that row r draws the quick way: the same
    // sums as pixel, four columns stride apart at once, each lane rounding exactly as one pixel
    // does. Gives the number of quads drawn.
    template <std::ptrdiff_t stride>
    std::size_t drawQuickRun(const ColumnQuad* quads, std::size_t count, int32_t r, float rowDistance,
                             const uint8_t* rowShades, uint8_t* out) const {
        constexpr float shifter = 12582912.0f; // as in roundHalfEvenInRange
        constexpr int32_t shifterBits = 0x4B400000;
        const QuickGround ground = *this;
        const Lanes viewerXs = Lanes{viewerX, viewerX, viewerX, viewerX};
        const Lanes viewerYs = Lanes{viewerY, viewerY, viewerY, viewerY};
        std::size_t g = 0;
        for (; g < count && r >= quads[g].allQuick; ++g, out += 4 * stride) {
            const ColumnQuad& quad = quads[g];
            const Lanes t = quad.q * rowDistance;
            const IntLanes cx = std::bit_cast<IntLanes>(t * quad.dx + viewerXs + shifter) - shifterBits;
            const IntLanes cy = std::bit_cast<IntLanes>(t * quad.dy + viewerYs + shifter) - shifterBits;
            const QuadCells cells = quadCells(cx, cy, ground.x0, ground.y0);
            const auto lanes = std::bit_cast<std::array<uint32_t, 4>>(cells.index);
            const auto coins = std::bit_cast<std::array<uint32_t, 4>>(cells.coin);
            out[0] = ground.colourOf(lanes[0], coins[0], rowShades);
            out[stride] = ground.colourOf(lanes[1], coins[1], rowShades);
            out[2 * stride] = ground.colourOf(lanes[2], coins[2], rowShades);
            out[3 * stride] = ground.colourOf(lanes[3], coins[3], rowShades);
        }
        return g;
    }
};

} // namespace

void drawFloorRows(const ViewFrame& frame, const std::vector<FloorSpan>& spans, const Pose& viewPose,
                   const ViewWindow& window, const Camera& cam, const GameContext& art, ViewScratch& scratch,
                   Image& target) {
    const std::vector<float>& rowFloorDistance = cam.rowFloorDistance;
    const std::vector<uint8_t>& rowLevel = cam.rowLevel;
    const std::vector<uint8_t>& coverMask = scratch.cover.covered;
    const auto readCell = [&window](int32_t x, int32_t y) { return windowCell(window, x, y); };
    // Every ground pixel depends only on its own column's span, so the ground of all columns
    // is drawn row by row, in the order the grid and the screen lie in memory.
    const float viewerX = viewPose.x - 0.5f;
    const float viewerY = viewPose.y - 0.5f;
    const uint8_t* shades = shadeLevels(art, frame.plane, 0);
    const int32_t height = target.height;
    const int32_t columns = static_cast<int32_t>(spans.size());
    int32_t firstRow = cam.viewBottom + 1;
    for (const FloorSpan& span : spans) firstRow = std::min(firstRow, span.firstRow);
    // Below its last covered row, and where its cells lie inside the frame's cell copy, a column's
    // ground needs neither the mask nor the copy's edge tests: those rows are drawn the quick way.
    const auto inside = [&](const FloorSpan& span, int32_t r) {
        // Rounding is monotonic, so the cells of every row lie between those of two rows.
        const float t = span.q * rowFloorDistance[static_cast<std::size_t>(r)];
        const int32_t cx = roundSmallHalfEven(t * span.dx + viewerX) - window.x0;
        const int32_t cy = roundSmallHalfEven(t * span.dy + viewerY) - window.y0;
        return cx >= 0 && cx < window.xCount && cy >= 0 && cy < window.yCount;
    };
    std::vector<int32_t>& quickFrom = scratch.quickFrom;
    quickFrom.assign(spans.size(), std::numeric_limits<int32_t>::max());
    for (int32_t x = 0; x < columns; ++x) {
        const FloorSpan& span = spans[static_cast<std::size_t>(x)];
        if (span.firstRow > cam.viewBottom) continue;
        const uint8_t* column = coverMask.data() + static_cast<std::ptrdiff_t>(x) * height;
        // Rows past the last the walls marked are clear: the search starts there.
        const int32_t marked = std::clamp(coverMarkedEnd(scratch, x), span.firstRow, cam.viewBottom + 1);
        int32_t from = pastLastCovered(column, span.firstRow, marked);
        if (from > cam.viewBottom || !inside(span, cam.viewBottom)) continue;
        if (!inside(span, from)) {
            // The rows whose cells lie inside the copy run on to the bottom row: find the first.
            int32_t outside = from;
            int32_t in = cam.viewBottom;
            while (in - outside > 1) {
                const int32_t middle = outside + (in - outside) / 2;
                (inside(span, middle) ? in : outside) = middle;
            }
            from = in;
        }
        quickFrom[static_cast<std::size_t>(x)] = from;
    }
    const GroundOffsets& offsets = groundOffsets(scratch.ground, frame);
    const QuickGround quick{
        window.cells.data(), window.x0, window.y0, offsets.byKindAndCoin.data(), offsets.flash, viewerX, viewerY};
    // The ground of the columns stride apart, from the first: every column, or the even ones alone.
    const auto drawRows = [&](auto strideConstant) {
        constexpr std::ptrdiff_t stride = decltype(strideConstant)::value;
        const std::vector<ColumnQuad>& quads = columnQuads(scratch.quads, spans, quickFrom, stride);
        for (int32_t r = firstRow; r <= cam.viewBottom; ++r) {
            const float rowDistance = rowFloorDistance[static_cast<std::size_t>(r)];
            const uint8_t* rowShades = shades + rowLevel[static_cast<std::size_t>(r)];
            uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(r) * target.pitch;
            const uint8_t* mask = coverMask.data() + r;
            for (std::size_t g = 0; g < quads.size(); ++g) {
                const ColumnQuad& quad = quads[g];
                if (r < quad.firstRow) continue;
                const int32_t x0 = static_cast<int32_t>(static_cast<std::ptrdiff_t>(g) * 4 * stride);
                if (r >= quad.allQuick) {
                    // The neighbouring quads drawn the quick way on this row go in one run.
                    g += quick.template drawQuickRun<stride>(
                             &quad, quads.size() - g, r, rowDistance, rowShades, row + x0) -
                         1;
                    continue;
                }
                const int32_t end = std::min(x0 + static_cast<int32_t>(4 * stride), columns);
                for (int32_t x = x0; x < end; x += static_cast<int32_t>(stride)) {
                    const FloorSpan& span = spans[static_cast<std::size_t>(x)];
                    if (r < span.firstRow) continue;
                    if (r >= quickFrom[static_cast<std::size_t>(x)]) {
                        row[x] = quick.pixel(span, rowDistance, rowShades);
                        continue;
                    }
                    if (mask[static_cast<std::ptrdiff_t>(x) * height] != 0) continue;
                    row[x] = groundPixel(frame,
                                         span,
                                         readCell,
                                         viewerX,
                                         viewerY,
                                         rowDistance,
                                         shades,
                                         rowLevel[static_cast<std::size_t>(r)]);
                }
            }
        }
    };
    if (evenColumnsOnly(spans)) {
        drawRows(std::integral_constant<std::ptrdiff_t, 2>{});
    } else {
        drawRows(std::integral_constant<std::ptrdiff_t, 1>{});
    }
}

void floorColumn(const ViewFrame& frame, Ray& ray, const Pose& viewPose, const CityMap& city, const Camera& cam,
                 const GameContext& art, const ViewScratch& scratch, Image& target, int32_t x, int32_t firstRow) {
    const FloorSpan span = floorSpan(ray, viewPose, firstRow);
    const float viewerX = viewPose.x - 0.5f;
    const float viewerY = viewPose.y - 0.5f;
    const uint8_t* mask = scratch.cover.covered.data() + static_cast<std::ptrdiff_t>(x) * scratch.cover.height;
    const uint8_t* shades = shadeLevels(art, frame.plane, 0);
    const auto readCell = [&city](int32_t cx, int32_t cy) { return *viewCell(city, cx, cy); };
    for (int32_t r = firstRow; r <= cam.viewBottom; ++r) {
        if (mask[r] != 0) continue;
        target.pixels[static_cast<std::ptrdiff_t>(r) * target.pitch + x] =
            groundPixel(frame,
                        span,
                        readCell,
                        viewerX,
                        viewerY,
                        cam.rowFloorDistance[static_cast<std::size_t>(r)],
                        shades,
                        cam.rowLevel[static_cast<std::size_t>(r)]);
    }
}
