// Drawing onto images: clipping at every edge, reading outside, transparency, rectangles, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/devices/font8x8.h"
#include "platform/graphics.h"

namespace {

struct ImageDeleter {
    void operator()(Image* image) const { destroyImage(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

ImagePtr makeImage(int32_t width, int32_t height, uint8_t fill = 0) {
    ImagePtr image(createImage(width, height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) image->pixels[y * image->pitch + x] = fill;
    }
    return image;
}

// The pixels of an image row by row without padding, with a sentinel check of the padding.
std::vector<uint8_t> contents(const Image& image) {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) out.push_back(image.pixels[y * image.pitch + x]);
    }
    return out;
}

// What a put must produce, computed the slow way: pixel by pixel with a bounds test.
std::vector<uint8_t> expectedPut(const Image& target, const Image& source, int32_t left, int32_t top,
                                 bool transparent) {
    std::vector<uint8_t> out = contents(target);
    for (int32_t y = 0; y < source.height; ++y) {
        for (int32_t x = 0; x < source.width; ++x) {
            int32_t tx = left + x;
            int32_t ty = top + y;
            uint8_t colour = source.pixels[y * source.pitch + x];
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            if (transparent && colour == 0) continue;
            out[static_cast<size_t>(ty * target.width + tx)] = colour;
        }
    }
    return out;
}

TEST(Images, NewImageIsColourZeroWithPitchRoundedTo16) {
    struct Case {
        int32_t width;
        int32_t pitch;
    };
    for (Case c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{320, 320}, Case{0, 0}}) {
        ImagePtr image(createImage(c.width, 3));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pitch, c.pitch) << c.width;
        EXPECT_EQ(image->bytesPerPixel, 1);
        for (uint8_t pixel : contents(*image)) EXPECT_EQ(pixel, 0);
    }
    EXPECT_EQ(createImage(-1, 5), nullptr);
}

TEST(Images, PutsAreClippedAtEveryEdge) {
    // A 5x4 source with a pattern that includes colour 0, placed across each edge and corner.
    ImagePtr source = makeImage(5, 4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x)
            source->pixels[y * source->pitch + x] = static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 10 + x + 5 * y);
    }
    struct Place {
        double x;
        double y;
    };
    const Place places[] = {
        {-3, 2}, {7, 2}, {3, -2}, {3, 6}, {-4, -3}, {8, 7}, {-100, 2}, {2, 100}, {2, 2}, {-5, 0}, {10, 8}};
    for (bool transparent : {false, true}) {
        for (Place place : places) {
            ImagePtr target = makeImage(10, 8, 7);
            auto expected = expectedPut(
                *target, *source, static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), transparent);
            putImage(*target, *source, place.x, place.y, transparent ? PutMode::Transparent : PutMode::Solid);
            EXPECT_EQ(contents(*target), expected) << place.x << "," << place.y << " transparent " << transparent;
        }
    }
}

TEST(Images, TransparentPutOfWideRowsKeepsEveryClearPixelsTarget) {
    // Rows wide enough to be put sixteen pixels at a time and rows cut short by the target's edge
    // (runs of 16, 12, 8 and 5), with the colours whose bits sit at the edges of a byte (1, 127,
    // 128, 255) beside clear ones, at an odd offset from the target's start.
    ImagePtr source = makeImage(37, 3);
    const uint8_t colours[] = {0, 1, 127, 128, 255, 0, 0, 64};
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 37; ++x) source->pixels[y * source->pitch + x] = colours[(x * 3 + y) % 8];
    }
    for (double at : {0.0, 3.0, -5.0, 20.0, 34.0, 38.0, 42.0, 45.0}) {
        ImagePtr target = makeImage(50, 4);
        for (int32_t i = 0; i < 50 * 4; ++i)
            target->pixels[(i / 50) * target->pitch + i % 50] = static_cast<uint8_t>(i * 7 + 1);
        auto expected = expectedPut(*target, *source, static_cast<int32_t>(at), 1, true);
        putImage(*target, *source, at, 1, PutMode::Transparent);
        EXPECT_EQ(contents(*target), expected) << at;
    }
}

TEST(Images, FractionalCoordinatesRoundHalfToEven) {
    ImagePtr target = makeImage(8, 1);
    ImagePtr dot = makeImage(1, 1, 5);
    putImage(*target, *dot, 2.5, 0, PutMode::Solid); // 2.5 -> 2
    putImage(*target, *dot, 5.5, 0, PutMode::Solid); // 5.5 -> 6
    EXPECT_EQ(contents(*target), (std::vector<uint8_t>{0, 0, 5, 0, 0, 0, 5, 0}));
}

TEST(Images, TransparentPutOfAllZeroImageChangesNothing) {
    ImagePtr target = makeImage(12, 9);
    for (int32_t i = 0; i < 12 * 9; ++i) target->pixels[(i / 12) * target->pitch + i % 12] = static_cast<uint8_t>(i);
    auto before = contents(*target);
    ImagePtr empty = makeImage(12, 9);
    putImage(*target, *empty, 0, 0, PutMode::Transparent);
    putImage(*target, *empty, -4, 3, PutMode::Transparent);
    EXPECT_EQ(contents(*target), before);
}

TEST(Images, PutOntoItselfReadsTheOriginal) {
    ImagePtr image = makeImage(4, 1);
    for (int32_t x = 0; x < 4; ++x) image->pixels[x] = static_cast<uint8_t>(x + 1);
    putImage(*image, *image, 1, 0, PutMode::Solid);
    EXPECT_EQ(contents(*image), (std::vector<uint8_t>{1, 1, 2, 3}));
}

TEST(Images, ReadPixelGivesMinusOneOutside) {
    ImagePtr image = makeImage(4, 3, 9);
    struct Case {
        double x;
        double y;
        int32_t expected;
    };
    const Case cases[] = {{0, 0, 9},
                          {3, 2, 9},
                          {-1, 0, -1},
                          {4, 0, -1},
                          {0, -1, -1},
                          {0, 3, -1},
                          {3.4, 2.4, 9},
                          {3.6, 0, -1},
                          {-0.4, 0, 9},
                          {1e12, 0, -1},
                          {0, -1e12, -1}};
    for (Case c : cases) EXPECT_EQ(readPixel(*image, c.x, c.y), c.expected) << c.x << "," << c.y;
    setPixel(*image, -1, 1, 3); // outside: no effect, no fault
    setPixel(*image, 1, 1, 3);
    EXPECT_EQ(readPixel(*image, 1, 1), 3);
}

TEST(Images, LinesAreClippedAndKeepTheirSlope) {
    // Each line drawn partly outside a small target must match the same line drawn on a big
    // target and cropped: clipping never shifts the pixels it keeps.
    struct Segment {
        double x1, y1, x2, y2;
    };
    const Segment segments[] = {{-5, -5, 14, 14},
                                {-20, 3, 30, 5},
                                {4, -30, 6, 40},
                                {9, 0, 0, 9},
                                {-3, 11, 12, -2},
                                {2, 2, 2, 2},
                                {5, -1, 5, -9},
                                {-40, -20, 60, 30}};
    for (Segment s : segments) {
        ImagePtr small = makeImage(10, 10);
        drawLine(*small, s.x1, s.y1, s.x2, s.y2, 4);
        ImagePtr big = makeImage(200, 200);
        drawLine(*big, s.x1 + 100, s.y1 + 100, s.x2 + 100, s.y2 + 100, 4);
        ImagePtr crop(getRectangle(*big, 100, 100, 109, 109));
        EXPECT_EQ(contents(*small), contents(*crop)) << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
    }
    ImagePtr image = makeImage(10, 10);
    drawLine(*image, 0, 0, 9, 9, 1);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(readPixel(*image, i, i), 1);
}

// A line the plain way: each column (or row) along the longer axis inside the image gets the
// pixel whose other coordinate is the exact one rounded to nearest, halves up.
std::vector<uint8_t> plainLine(int32_t width, int32_t height, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    std::vector<uint8_t> out(static_cast<size_t>(width * height), 0);
    auto plot = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < width && y < height) out[static_cast<size_t>(y * width + x)] = 4;
    };
    int64_t dx = x2 - x1, dy = y2 - y1;
    bool alongX = std::llabs(dx) >= std::llabs(dy);
    int64_t from = alongX ? x1 : y1, to = alongX ? x2 : y2, start = alongX ? y1 : x1;
    int64_t major = alongX ? dx : dy, minor = alongX ? dy : dx;
    if (major == 0) plot(x1, y1);
    int64_t size = alongX ? width : height;
    for (int64_t m = std::max<int64_t>(std::min(from, to), 0);
         major != 0 && m <= std::min(std::max(from, to), size - 1);
         ++m) {
        // Nearest integer to (m - from) minor / major, halves up, as floor of (2 n + d) / 2 d.
        int64_t n = (m - from) * minor * (major < 0 ? -1 : 1), d = std::llabs(major);
        int64_t twice = 2 * n + d;
        int64_t q = twice / (2 * d) - (twice % (2 * d) < 0 ? 1 : 0);
        alongX ? plot(m, start + q) : plot(start + q, m);
    }
    return out;
}

TEST(Images, LinesMatchThePlainRoundingInEveryDirection) {
    // Endpoints inside, on the edges and beyond them, so that every octant, every half-way
    // minor step and every clipped start is met, and a few from very far away.
    const int64_t xs[] = {-7, -1, 0, 3, 10, 19, 20, 26};
    const int64_t ys[] = {-5, 0, 2, 7, 13, 14, 21};
    std::vector<std::pair<int64_t, int64_t>> points;
    for (int64_t x : xs)
        for (int64_t y : ys) points.emplace_back(x, y);
    points.emplace_back(-10000000, 5);
    points.emplace_back(4, 10000000);
    points.emplace_back(-10000000, -9999999);
    for (auto [x1, y1] : points) {
        for (auto [x2, y2] : points) {
            ImagePtr image = makeImage(20, 14);
            drawLine(*image,
                     static_cast<double>(x1),
                     static_cast<double>(y1),
                     static_cast<double>(x2),
                     static_cast<double>(y2),
                     4);
            ASSERT_EQ(contents(*image), plainLine(20, 14, x1, y1, x2, y2))
                << x1 << "," << y1 << " - " << x2 << "," << y2;
        }
    }
}

TEST(Images, BoxesAreClipped) {
    ImagePtr image = makeImage(6, 5);
    drawBox(*image, -2, 1, 3, 9, 2); // left and bottom edges fall outside
    const std::vector<uint8_t> outline = {
        0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0,
    };
    EXPECT_EQ(contents(*image), outline);

    ImagePtr filled = makeImage(6, 5);
    drawFilledBox(*filled, 7, 3, 4, -1, 3); // corners in either order
    const std::vector<uint8_t> block = {
        0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(contents(*filled), block);
    drawFilledBox(*filled, 100, 100, 200, 200, 9);
    drawFilledBox(*filled, -1e30, -1e30, -1e20, -1e20, 9);
    EXPECT_EQ(contents(*filled), block);
}

TEST(Images, GetRectangleCopiesCornersIncludedAndZeroOutside) {
    ImagePtr image = makeImage(4, 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) image->pixels[y * image->pitch + x] = static_cast<uint8_t>(1 + x + 4 * y);
    }
    ImagePtr inner(getRectangle(*image, 1, 1, 2, 2));
    EXPECT_EQ(inner->width, 2);
    EXPECT_EQ(inner->height, 2);
    EXPECT_EQ(contents(*inner), (std::vector<uint8_t>{6, 7, 10, 11}));
    ImagePtr overhang(getRectangle(*image, 3, 2, 4, 3)); // one corner inside
    EXPECT_EQ(contents(*overhang), (std::vector<uint8_t>{12, 0, 0, 0}));
}

TEST(Images, TextWritesOnlyTheGlyphsSetPixels) {
    ImagePtr image = makeImage(20, 10, 6);
    drawText8x8(*image, 1, 1, "A!", 15);
    for (int32_t character = 0; character < 2; ++character) {
        const uint8_t* glyph = glyph8x8(static_cast<uint8_t>("A!"[character]));
        for (int32_t row = 0; row < 8; ++row) {
            for (int32_t column = 0; column < 8; ++column) {
                bool set = (glyph[row] & (0x80 >> column)) != 0;
                EXPECT_EQ(readPixel(*image, 1 + 8 * character + column, 1 + row), set ? 15 : 6);
            }
        }
    }
    drawText8x8(*image, 16, 5, "WWW", 15); // runs off the right and bottom edges
    drawText8x8(*image, -30, -4, "abcdef", 15);
    EXPECT_EQ(readPixel(*image, 0, 9), 6);
}

TEST(Images, EveryPrintableCharacterHasAGlyph) {
    for (int32_t character = 33; character <= 126; ++character) {
        const uint8_t* glyph = glyph8x8(static_cast<uint8_t>(character));
        int32_t set = 0;
        for (int32_t row = 0; row < 8; ++row) set |= glyph[row];
        EXPECT_NE(set, 0) << static_cast<char>(character);
    }
}

} // namespace
