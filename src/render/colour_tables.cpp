#include "render/colour_tables.h"

#include <cmath>
#include "core/numeric.h"

namespace {

// The palette as floats, one array per component, so the distance to all 256 colours is one
// straight pass the compiler can vectorise. Colour 0 is never a candidate; it sits far away.
struct Candidates {
    alignas(32) std::array<float, 256> red;
    alignas(32) std::array<float, 256> green;
    alignas(32) std::array<float, 256> blue;
};

Candidates candidatesOf(const PaletteComponents& palette) {
    Candidates candidates;
    for (int32_t c = 0; c < 256; ++c) {
        candidates.red[c] = palette.red[c];
        candidates.green[c] = palette.green[c];
        candidates.blue[c] = palette.blue[c];
    }
    candidates.red[0] = candidates.green[0] = candidates.blue[0] = 1.0e6f;
    return candidates;
}

// Rounds a non-negative float below 2^23 to the nearest integer, halves to even: adding 2^23
// leaves no fraction bits, so the addition itself rounds in the default mode. It gives what
// roundHalfEven gives, but stays in float and vectorises.
inline float roundedDistance(float value) {
    constexpr float shift = 8388608.0f;
    return (value + shift) - shift;
}

// Nearest of colours 1-255: per-component distances rounded before summing, strict improvement
// from 999, so among equally near colours the lowest number wins.
uint8_t nearestColour(const Candidates& candidates, float red, float green, float blue) {
    alignas(32) std::array<float, 256> distance;
    for (int32_t c = 0; c < 256; ++c) {
        distance[c] = roundedDistance(std::fabs(red - candidates.red[c])) +
                      roundedDistance(std::fabs(green - candidates.green[c])) +
                      roundedDistance(std::fabs(blue - candidates.blue[c]));
    }
    float best = 999.0f;
    int32_t bestColour = 0;
    for (int32_t c = 1; c < 256; ++c) {
        if (distance[c] < best) {
            best = distance[c];
            bestColour = c;
        }
    }
    return static_cast<uint8_t>(bestColour);
}

} // namespace

PaletteComponents paletteOf(const Screen& screen) {
    return PaletteComponents{screen.paletteRed, screen.paletteGreen, screen.paletteBlue};
}

void buildColourTables(const PaletteComponents& palette, std::span<uint8_t> shade, std::span<uint8_t> recolour) {
    const Candidates candidates = candidatesOf(palette);
    // Level 0 is the same target for every colour of a plane.
    const uint8_t nearestBlack = nearestColour(candidates, 0.0f, 0.0f, 0.0f);
    const uint8_t nearestWhite = nearestColour(candidates, 255.0f, 255.0f, 255.0f);
    for (int32_t i = 0; i < 256; ++i) {
        const double red = palette.red[i];
        const double green = palette.green[i];
        const double blue = palette.blue[i];
        for (int32_t j = 0; j < shadeLevelCount; ++j) {
            if (i == 0) {
                // The transparent colour stays black by night and near white by day.
                shade[shadeIndex(1, 0, j)] = 255;
                shade[shadeIndex(2, 0, j)] = 1;
                continue;
            }
            const double f = j / 16.0;
            const double g = 1.0 - f;
            for (int32_t plane = 1; plane <= 2; ++plane) {
                const double target = plane == 1 ? 0.0 : 255.0;
                uint8_t entry;
                if (j == 0) {
                    entry = plane == 1 ? nearestBlack : nearestWhite;
                } else {
                    entry = nearestColour(candidates,
                                          toSingle(red * f + target * g),
                                          toSingle(green * f + target * g),
                                          toSingle(blue * f + target * g));
                }
                shade[shadeIndex(plane, i, j)] = entry;
            }
        }
        const float gray = (0.3f * palette.red[i] + 0.59f * palette.green[i] + 0.11f * palette.blue[i]) * 0.6f;
        recolour[recolourIndex(i, 1)] = nearestColour(candidates, gray, gray, gray);
        // The green and blue targets come from the blue and green components, in that order.
        recolour[recolourIndex(i, 2)] =
            nearestColour(candidates, 255.0f - palette.red[i], 255.0f - palette.blue[i], 255.0f - palette.green[i]);
    }
}

void buildColourTables(GameContext& context, const Screen& screen) {
    buildColourTables(paletteOf(screen), context.shadeTable, context.recolourTable);
}
