// The program's icon: the cab seen from the front, cut from the art sheet and scaled.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "common/png_io.h"

// The sizes the build makes, in pixels a side.
inline constexpr std::array<int32_t, 6> iconSizes = {16, 32, 48, 64, 128, 256};

// The opaque part of the first vehicle texture's front view, centred on a transparent square of at
// least 64 pixels a side; `sheet` is the unpacked sheet, colour 0 is transparent.
RgbaPicture cabIconArt(const std::vector<uint8_t>& sheet);
// The square picture scaled to size x size. Whole-number enlargements repeat pixels; other sizes
// average the covered area, weighted by alpha so that transparent pixels never tint the edges.
RgbaPicture scaleIcon(const RgbaPicture& art, int32_t size);
