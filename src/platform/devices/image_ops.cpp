// Drawing onto images and the visible page; every operation is clipped to its target.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/byte_lanes.h"
#include "platform/devices/backend.h"
#include "platform/devices/font8x8.h"
#include "platform/devices/image_storage.h"
#include "platform/graphics.h"
#include "platform/rounding.h"

namespace {

// Far enough outside any target that clipping treats it the same, small enough that the
// arithmetic below never overflows. NaN lands here too and so draws nothing.
constexpr double kFarAway = 1.0e7;

int64_t pixelCoordinate(double value) {
    if (!(value > -kFarAway)) return static_cast<int64_t>(-kFarAway);
    if (value > kFarAway) return static_cast<int64_t>(kFarAway);
    return platformRoundHalfEven64(value);
}

bool isScreen(const Image& image) { return &image == screenImage(); }

void touched(const Image& target) {
    if (isScreen(target)) backendPageTouched();
}

bool inside(const Image& image, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

void plot(Image& target, int64_t x, int64_t y, uint8_t colour) {
    if (inside(target, x, y)) target.pixels[y * target.pitch + x] = colour;
}

void fillClipped(Image& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, target.width - 1);
    y2 = std::min<int64_t>(y2, target.height - 1);
    if (x1 > x2 || y1 > y2) return;
    for (int64_t y = y1; y <= y2; ++y) {
        std::memset(target.pixels + y * target.pitch + x1, colour, static_cast<size_t>(x2 - x1 + 1));
    }
}

// Nearest-integer division with halves rounded up, for the minor axis of a line.
int64_t divideRounded(int64_t numerator, int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    int64_t twice = 2 * numerator + denominator;
    int64_t quotient = twice / (2 * denominator);
    if (twice % (2 * denominator) < 0) --quotient;
    return quotient;
}

// Walks the major axis over the part that can fall inside the target only, so a line from
// far outside costs no more than one across the target.
void lineClipped(Image& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
    int64_t dx = x2 - x1;
    int64_t dy = y2 - y1;
    if (dx == 0 && dy == 0) {
        plot(target, x1, y1, colour);
        return;
    }
    bool alongX = std::llabs(dx) >= std::llabs(dy);
    int64_t majorStart = alongX ? x1 : y1;
    int64_t majorEnd = alongX ? x2 : y2;
    int64_t majorDelta = alongX ? dx : dy;
    int64_t minorStart = alongX ? y1 : x1;
    int64_t minorDelta = alongX ? dy : dx;
    int64_t majorSize = alongX ? target.width : target.height;
    int64_t low = std::max<int64_t>(std::min(majorStart, majorEnd), 0);
    int64_t high = std::min<int64_t>(std::max(majorStart, majorEnd), majorSize - 1);
    if (low > high) return;
    // The minor offset is divideRounded((major - majorStart) * minorDelta, majorDelta), that is
    // floor(twice / (2 |majorDelta|)) for twice = 2 n + |majorDelta| with n the numerator turned to
    // the positive denominator's sign. Each step adds 2 minorDelta, turned likewise, to twice: at
    // most one denominator either way, so the quotient moves by one at most and no division is
    // needed.
    int64_t sign = majorDelta < 0 ? -1 : 1;
    int64_t denominator = 2 * majorDelta * sign;
    int64_t quotient = divideRounded((low - majorStart) * minorDelta, majorDelta);
    int64_t remainder = 2 * (low - majorStart) * minorDelta * sign + majorDelta * sign - quotient * denominator;
    int64_t step = 2 * minorDelta * sign;
    // The major coordinate stays inside the target, so only the minor one is tested.
    int64_t minorSize = alongX ? target.height : target.width;
    int64_t majorStride = alongX ? 1 : target.pitch;
    int64_t minorStride = alongX ? target.pitch : 1;
    for (int64_t major = low; major <= high; ++major) {
        int64_t minor = minorStart + quotient;
        if (static_cast<uint64_t>(minor) < static_cast<uint64_t>(minorSize)) {
            target.pixels[major * majorStride + minor * minorStride] = colour;
        }
        remainder += step;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        } else if (remainder < 0) {
            remainder += denominator;
            --quotient;
        }
    }
}

} // namespace

void shapeImage(Image& image, int32_t width, int32_t height) {
    image.width = width;
    image.height = height;
    image.pitch = imagePitch(width);
    image.bytesPerPixel = 1;
    image.storage.assign(static_cast<size_t>(image.pitch) * static_cast<size_t>(height), 0);
    image.pixels = image.storage.data();
}

Image* createImage(int32_t width, int32_t height) {
    // Sizes no screen of the game comes near are treated like running out of memory.
    if (width < 0 || height < 0 || width > 16384 || height > 16384) return nullptr;
    Image* image = new (std::nothrow) Image;
    if (image == nullptr) return nullptr;
    try {
        shapeImage(*image, width, height);
    } catch (const std::bad_alloc&) {
        delete image;
        return nullptr;
    }
    return image;
}

void destroyImage(Image* image) {
    if (image != screenImage()) delete image;
}

namespace {

// Sixteen pixels of a transparent put.
void putTransparentBlock(uint8_t* out, const uint8_t* in) {
    storeLanes(out, overlayLanes(loadLanes(in), loadLanes(out)));
}

// Eight pixels in one word: a byte's top bit in `set` tells whether that source byte is not 0,
// and spreads into a mask of the whole byte.
void putTransparentWord(uint8_t* out, const uint8_t* in) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t high = 0x8080808080808080ull;
    uint64_t pixels = 0;
    uint64_t under = 0;
    std::memcpy(&pixels, in, 8);
    std::memcpy(&under, out, 8);
    const uint64_t set = (((pixels & low7) + low7) | pixels) & high;
    const uint64_t mask = (set >> 7) * 0xFF;
    const uint64_t result = (pixels & mask) | (under & ~mask);
    std::memcpy(out, &result, 8);
}

// Colour 0 of the source lets the target show through. Sixteen pixels at a time, or eight in a
// row shorter than sixteen (the windshield's drops); a row's last block ends at its end and may
// cover pixels already put, which a transparent put leaves as they are.
void putTransparentRow(uint8_t* out, const uint8_t* in, size_t run) {
    if (run >= 16) {
        for (size_t i = 0; i + 16 < run; i += 16) putTransparentBlock(out + i, in + i);
        putTransparentBlock(out + run - 16, in + run - 16);
    } else if (run >= 8) {
        putTransparentWord(out, in);
        putTransparentWord(out + run - 8, in + run - 8);
    } else {
        for (size_t i = 0; i < run; ++i) {
            if (in[i] != 0) out[i] = in[i];
        }
    }
}

} // namespace

void putImage(Image& target, const Image& source, double x, double y, PutMode mode) {
    int64_t left = pixelCoordinate(x);
    int64_t top = pixelCoordinate(y);
    int64_t fromX = std::max<int64_t>(0, -left);
    int64_t fromY = std::max<int64_t>(0, -top);
    int64_t toX = std::min<int64_t>(source.width, target.width - left);
    int64_t toY = std::min<int64_t>(source.height, target.height - top);
    if (fromX < toX && fromY < toY) {
        // A put of an image onto itself reads from a copy, so overlapping rows stay intact.
        const Image* from = &source;
        Image copy;
        if (&source == &target) {
            copy = source;
            copy.pixels = copy.storage.data();
            from = &copy;
        }
        size_t run = static_cast<size_t>(toX - fromX);
        for (int64_t row = fromY; row < toY; ++row) {
            const uint8_t* in = from->pixels + row * from->pitch + fromX;
            uint8_t* out = target.pixels + (row + top) * target.pitch + (fromX + left);
            if (mode == PutMode::Solid) {
                std::memcpy(out, in, run);
            } else {
                putTransparentRow(out, in, run);
            }
        }
    }
    if (!isScreen(target)) return;
    bool whole = left <= 0 && top <= 0 && left + source.width >= target.width && top + source.height >= target.height &&
                 target.width > 0 && mode == PutMode::Solid;
    if (whole) {
        backendPagePresented();
    } else {
        backendPageTouched();
    }
}

void drawLine(Image& target, double x1, double y1, double x2, double y2, uint8_t colour) {
    lineClipped(target, pixelCoordinate(x1), pixelCoordinate(y1), pixelCoordinate(x2), pixelCoordinate(y2), colour);
    touched(target);
}

void drawBox(Image& target, double x1, double y1, double x2, double y2, uint8_t colour) {
    int64_t left = pixelCoordinate(x1);
    int64_t top = pixelCoordinate(y1);
    int64_t right = pixelCoordinate(x2);
    int64_t bottom = pixelCoordinate(y2);
    fillClipped(target, left, top, right, top, colour);
    fillClipped(target, left, bottom, right, bottom, colour);
    fillClipped(target, left, top, left, bottom, colour);
    fillClipped(target, right, top, right, bottom, colour);
    touched(target);
}

void drawFilledBox(Image& target, double x1, double y1, double x2, double y2, uint8_t colour) {
    fillClipped(target, pixelCoordinate(x1), pixelCoordinate(y1), pixelCoordinate(x2), pixelCoordinate(y2), colour);
    touched(target);
}

void setPixel(Image& target, double x, double y, uint8_t colour) {
    plot(target, pixelCoordinate(x), pixelCoordinate(y), colour);
    touched(target);
}

int32_t readPixel(const Image& target, double x, double y) {
    int64_t column = pixelCoordinate(x);
    int64_t row = pixelCoordinate(y);
    if (!inside(target, column, row)) return -1;
    return target.pixels[row * target.pitch + column];
}

Image* getRectangle(const Image& target, double x1, double y1, double x2, double y2) {
    int64_t left = pixelCoordinate(x1);
    int64_t top = pixelCoordinate(y1);
    int64_t right = pixelCoordinate(x2);
    int64_t bottom = pixelCoordinate(y2);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int64_t width = right - left + 1;
    int64_t height = bottom - top + 1;
    if (width > 16384 || height > 16384) return nullptr;
    Image* image = createImage(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (image == nullptr) return nullptr;
    // Parts of the rectangle outside the target come out as colour 0.
    putImage(*image, target, static_cast<double>(-left), static_cast<double>(-top), PutMode::Solid);
    return image;
}

void drawText8x8(Image& target, double x, double y, std::string_view text, uint8_t colour) {
    int64_t left = pixelCoordinate(x);
    int64_t top = pixelCoordinate(y);
    for (char character : text) {
        if (left >= target.width) break;
        if (left > -8) {
            const uint8_t* glyph = glyph8x8(static_cast<uint8_t>(character));
            for (int64_t row = 0; row < 8; ++row) {
                for (int64_t column = 0; column < 8; ++column) {
                    if ((glyph[row] & (0x80 >> column)) != 0) plot(target, left + column, top + row, colour);
                }
            }
        }
        left += 8;
    }
    touched(target);
}
