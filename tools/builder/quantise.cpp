/*
 * Maps true-colour pixels to palette indices: alpha is tested first, then the colour is shifted by
 * the dither if wanted, then the nearest palette entry is looked up. The full palette search runs
 * once per distinct colour, because a cache shared by all calls remembers each answer. The dither
 * adds one offset to red, green and blue alike, so it mainly changes brightness.
 */
#include "builder/quantise.h"

#include <algorithm>
#include "render/palette_table.h"

namespace {

// Nearest colours already found, by 24-bit RGB; -1 for not yet known.
std::vector<int16_t>& nearestCache() {
    // One 16-bit slot for each of the 16777216 colours, 32 MiB in all, allocated on first use. The
    // signed type leaves room for -1 beside 0-255.
    static std::vector<int16_t> cache(1 << 24, -1);
    return cache;
}

constexpr int32_t bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// Spread of the dither in palette steps: about the distance between neighbours on a ramp.
constexpr int32_t ditherSpread = 24;

} // namespace

uint8_t nearestPaletteColour(int32_t red, int32_t green, int32_t blue) {
    // Components must be 0-255, or the shifts reach a wrong slot; quantisePicture clamps its
    // dithered values for this.
    int16_t& known = nearestCache()[(red << 16) | (green << 8) | blue];
    if (known >= 0) return static_cast<uint8_t>(known);
    int32_t best = 1;
    int32_t bestDistance = 1 << 30;
    for (int32_t c = 1; c < 256; ++c) {
        int32_t dr = red - gamePalette[c].red;
        int32_t dg = green - gamePalette[c].green;
        int32_t db = blue - gamePalette[c].blue;
        int32_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    known = static_cast<int16_t>(best);
    return static_cast<uint8_t>(best);
}

std::vector<uint8_t> quantisePicture(const RgbaPicture& picture, bool dither, int32_t originX, int32_t originY) {
    std::vector<uint8_t> indices(static_cast<size_t>(picture.width) * picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            uint8_t& out = indices[static_cast<size_t>(y) * picture.width + x];
            if (p[3] < 128) { // alpha below one half
                out = 0;
                continue;
            }
            // With dither this lies within -11 to 11: cell 0 gives -15 * 24 / 32 = -11 and cell 15
            // gives 11, so the pattern averages out to no change.
            int32_t offset = 0;
            if (dither) {
                // Threshold in sixteenths centred on zero, scaled to the spread.
                offset = ((2 * bayer4[(originY + y) & 3][(originX + x) & 3] + 1 - 16) * ditherSpread) / 32;
            }
            out = nearestPaletteColour(std::clamp(p[0] + offset, 0, 255),
                                       std::clamp(p[1] + offset, 0, 255),
                                       std::clamp(p[2] + offset, 0, 255));
        }
    }
    return indices;
}
