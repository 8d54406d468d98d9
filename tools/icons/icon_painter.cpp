/*
 * Cuts the cab's front view out of the sheet and resamples it to icon sizes. cabIconArt finds the
 * bounding box of the drawn pixels, centres it on a transparent square and turns palette indices
 * into RGBA. scaleIcon then needs only that square, so one art picture serves for each size. An
 * empty view is returned as a picture of width 0, which callers can test.
 */
#include "icons/icon_painter.h"

#include <algorithm>
#include <cmath>
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

// The front view is the right-hand quarter of a vehicle texture.
constexpr int32_t frontViewWidth = 64;

struct Box {
    int32_t left, top, right, bottom; // inclusive
};

Box opaqueBox(const std::vector<uint8_t>& sheet, const SheetRect& r) {
    // Starts inside out, so the first opaque pixel sets all four edges, and a rectangle without
    // any leaves right smaller than left.
    Box box{r.x + r.width, r.y + r.height, r.x - 1, r.y - 1};
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            if (sheet[sheetOffset(x, y)] == 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The length of the overlap of [a0, a1) and [b0, b1).
double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

uint8_t toByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

RgbaPicture cabIconArt(const std::vector<uint8_t>& sheet) {
    SheetRect texture = vehicleTextureRect(1);
    SheetRect front{texture.x + texture.width - frontViewWidth, texture.y, frontViewWidth, texture.height};
    Box box = opaqueBox(sheet, front);
    RgbaPicture art;
    if (box.right < box.left) return art; // nothing drawn there
    int32_t width = box.right - box.left + 1;
    int32_t height = box.bottom - box.top + 1;
    // The front view is 64 wide, so only a box taller than that can enlarge the square.
    int32_t side = std::max({64, width, height});
    art.width = side;
    art.height = side;
    art.rgba.assign(static_cast<size_t>(side) * side * 4, 0);
    // An odd remainder goes to the right and bottom: a box 41 wide in 64 leaves 11 columns on the
    // left and 12 on the right.
    int32_t left = (side - width) / 2;
    int32_t top = (side - height) / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t index = sheet[sheetOffset(box.left + x, box.top + y)];
            if (index == 0) continue;
            const PaletteColour& colour = gamePalette[index];
            uint8_t* pixel = &art.rgba[(static_cast<size_t>(top + y) * side + left + x) * 4];
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
            pixel[3] = 255;
        }
    }
    return art;
}

RgbaPicture scaleIcon(const RgbaPicture& art, int32_t size) {
    RgbaPicture icon;
    icon.width = size;
    icon.height = size;
    icon.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    if (art.width <= 0 || size <= 0) return icon;
    // The width stands for both dimensions, so the art must be square.
    const int32_t source = art.width;
    const double step = static_cast<double>(source) / size; // source pixels per icon pixel
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // The span of source this icon pixel covers. From 64 to 48 pixels step is 1.333, so x
            // = 1 covers 1.333 to 2.667, two thirds each of columns 1 and 2.
            double y0 = y * step, y1 = (y + 1) * step, x0 = x * step, x1 = (x + 1) * step;
            double area = 0, alpha = 0, red = 0, green = 0, blue = 0;
            // The end is exclusive, so ceil minus one is the last row touched; the cap stops a
            // rounding error from reaching past the picture.
            int32_t lastRow = std::min(source - 1, static_cast<int32_t>(std::ceil(y1)) - 1);
            int32_t lastColumn = std::min(source - 1, static_cast<int32_t>(std::ceil(x1)) - 1);
            for (int32_t sy = static_cast<int32_t>(y0); sy <= lastRow; ++sy) {
                double wy = overlap(y0, y1, sy, sy + 1);
                for (int32_t sx = static_cast<int32_t>(x0); sx <= lastColumn; ++sx) {
                    double weight = wy * overlap(x0, x1, sx, sx + 1);
                    const uint8_t* pixel = &art.rgba[(static_cast<size_t>(sy) * source + sx) * 4];
                    double covered = weight * pixel[3];
                    area += weight;
                    alpha += covered;
                    red += covered * pixel[0];
                    green += covered * pixel[1];
                    blue += covered * pixel[2];
                }
            }
            uint8_t* out = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (alpha <= 0) continue;
            // Colour sums are divided by the alpha sum, opacity by the area: a pixel half covered
            // by opaque red 200 keeps red 200 and gets alpha 127.5, rounded to 128.
            out[0] = toByte(red / alpha);
            out[1] = toByte(green / alpha);
            out[2] = toByte(blue / alpha);
            out[3] = toByte(alpha / area);
        }
    }
    return icon;
}
