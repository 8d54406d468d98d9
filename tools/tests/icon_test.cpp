// The icons: which art they are cut from, and scaling that keeps the edges clean.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "icons/icon_painter.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

const uint8_t* pixelAt(const RgbaPicture& picture, int32_t x, int32_t y) {
    return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
}

// A 64-pixel square, transparent but for one white pixel at (x, y).
RgbaPicture onePixel(int32_t x, int32_t y) {
    RgbaPicture art;
    art.width = art.height = 64;
    art.rgba.assign(64 * 64 * 4, 0);
    uint8_t* pixel = &art.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
    return art;
}

TEST(IconArt, IsTheFrontOfTheFirstCabCentredOnASquare) {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount), 0);
    SheetRect cab = vehicleTextureRect(1);
    // A 4 x 2 block in the front view, and paint in the side view that must be left out.
    for (int32_t y = 10; y < 12; ++y)
        for (int32_t x = 0; x < 4; ++x) sheet[sheetOffset(cab.x + 200 + x, cab.y + y)] = 40;
    sheet[sheetOffset(cab.x + 100, cab.y + 5)] = 41;

    RgbaPicture art = cabIconArt(sheet);
    ASSERT_EQ(art.width, 64);
    ASSERT_EQ(art.height, 64);
    int32_t opaque = 0;
    for (size_t i = 3; i < art.rgba.size(); i += 4) opaque += art.rgba[i] == 255;
    EXPECT_EQ(opaque, 8);
    const uint8_t* corner = pixelAt(art, 30, 31); // (64 - 4) / 2, (64 - 2) / 2
    EXPECT_EQ(corner[0], gamePalette[40].red);
    EXPECT_EQ(corner[1], gamePalette[40].green);
    EXPECT_EQ(corner[2], gamePalette[40].blue);
    EXPECT_EQ(corner[3], 255);
    EXPECT_EQ(pixelAt(art, 33, 32)[3], 255);
    EXPECT_EQ(pixelAt(art, 34, 32)[3], 0);

    std::vector<uint8_t> blank(static_cast<size_t>(sheetByteCount), 0);
    EXPECT_EQ(cabIconArt(blank).width, 0);
}

TEST(IconScaling, EnlargementsRepeatPixelsAndReductionsKeepTheColourOfWhatIsCovered) {
    // Doubling: the pixel becomes a 2 x 2 block, its neighbours stay transparent.
    RgbaPicture doubled = scaleIcon(onePixel(10, 20), 128);
    for (int32_t y = 39; y <= 42; ++y) {
        for (int32_t x = 19; x <= 22; ++x) {
            bool inside = x >= 20 && x <= 21 && y >= 40 && y <= 41;
            EXPECT_EQ(pixelAt(doubled, x, y)[3], inside ? 255 : 0) << x << "," << y;
        }
    }
    // A quarter: the white pixel is a sixteenth of its block; its colour must stay white rather
    // than be darkened by the transparent pixels around it.
    RgbaPicture quarter = scaleIcon(onePixel(10, 20), 16);
    const uint8_t* block = pixelAt(quarter, 2, 5);
    EXPECT_EQ(block[0], 255);
    EXPECT_EQ(block[1], 255);
    EXPECT_EQ(block[2], 255);
    EXPECT_EQ(block[3], 16); // 255 / 16, rounded
    EXPECT_EQ(pixelAt(quarter, 3, 5)[3], 0);
    // Three quarters: icon column 7 covers source columns 9 1/3 to 10 2/3, two thirds of column
    // 10; icon row 14 ends where row 20 begins, icon row 15 covers it whole.
    RgbaPicture threeQuarters = scaleIcon(onePixel(10, 20), 48);
    EXPECT_EQ(pixelAt(threeQuarters, 7, 14)[3], 0);
    EXPECT_EQ(pixelAt(threeQuarters, 7, 15)[0], 255);
    EXPECT_EQ(pixelAt(threeQuarters, 7, 15)[3], 96); // 2/3 of an area of 16/9, times 255
}

} // namespace
