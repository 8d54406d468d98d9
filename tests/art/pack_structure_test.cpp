// The built pack against the rules of how the game draws its art: nothing left blank, the sky and
// the menu tile joining themselves where they repeat, and walls opaque wherever some use of the
// texture is a plain wall (a see-through texel there shows the sky through a hole).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "render/graphics_pack_codec.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

// A picture cut from the sheet, top row first.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture cut(const std::vector<uint8_t>& sheet, const SheetRect& rect) {
    Picture picture{rect.width, rect.height, {}};
    for (int32_t y = 0; y < rect.height; ++y)
        for (int32_t x = 0; x < rect.width; ++x)
            picture.pixels.push_back(sheet[static_cast<size_t>(sheetOffset(rect.x + x, rect.y + y))]);
    return picture;
}

int32_t brightness(uint8_t colour) {
    const PaletteColour& c = gamePalette[colour];
    return 3 * c.red + 6 * c.green + c.blue;
}

// How strongly column a and column b differ, summed down the picture.
int64_t columnStep(const Picture& p, int32_t a, int32_t b) {
    int64_t sum = 0;
    for (int32_t y = 0; y < p.height; ++y) sum += std::abs(brightness(p.at(a, y)) - brightness(p.at(b, y)));
    return sum;
}

int64_t rowStep(const Picture& p, int32_t a, int32_t b) {
    int64_t sum = 0;
    for (int32_t x = 0; x < p.width; ++x) sum += std::abs(brightness(p.at(x, a)) - brightness(p.at(x, b)));
    return sum;
}

// A picture joins itself left to right when going from its last column round to its first is no
// harder a step than the hardest step between two of its own neighbouring columns.
bool joinsLeftToRight(const Picture& p) {
    int64_t hardest = 0;
    for (int32_t x = 0; x + 1 < p.width; ++x) hardest = std::max(hardest, columnStep(p, x, x + 1));
    return columnStep(p, p.width - 1, 0) <= hardest;
}

bool joinsTopToBottom(const Picture& p) {
    int64_t hardest = 0;
    for (int32_t y = 0; y + 1 < p.height; ++y) hardest = std::max(hardest, rowStep(p, y, y + 1));
    return rowStep(p, p.height - 1, 0) <= hardest;
}

bool blank(const Picture& p) {
    return std::all_of(p.pixels.begin(), p.pixels.end(), [&](uint8_t v) { return v == p.pixels[0]; });
}

class BuiltPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in("../data/graphics.pak", std::ios::binary);
        ASSERT_TRUE(in) << "the build makes ../data/graphics.pak";
        std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sheet.assign(sheetByteCount, 0);
        ASSERT_EQ(unpackPack(pack, sheet), UnpackStatus::Complete);
    }
    static std::vector<uint8_t> sheet;
};
std::vector<uint8_t> BuiltPack::sheet;

TEST(SeamCheck, TellsAWrappingPictureFromACutOne) {
    Picture stripes{16, 4, {}};
    Picture ramp{16, 4, {}};
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            stripes.pixels.push_back(static_cast<uint8_t>((x / 4) % 2 == 0 ? 12 : 19));
            ramp.pixels.push_back(static_cast<uint8_t>(12 + x * 11 / 15)); // grey 12 .. 23, left to right
        }
    }
    EXPECT_TRUE(joinsLeftToRight(stripes));
    EXPECT_FALSE(joinsLeftToRight(ramp));
    EXPECT_TRUE(joinsTopToBottom(ramp));
}

TEST_F(BuiltPack, NoRectangleIsBlank) {
    for (const NamedSheetRect& named : sheetRectangles()) EXPECT_FALSE(blank(cut(sheet, named.rect))) << named.name;
}

TEST_F(BuiltPack, SkyPanoramaJoinsWhereItRepeats) { EXPECT_TRUE(joinsLeftToRight(cut(sheet, skyPanoramaRect))); }

TEST_F(BuiltPack, MenuTileIsSeamless) {
    const Picture tile = cut(sheet, menuTileRect);
    EXPECT_TRUE(joinsLeftToRight(tile));
    EXPECT_TRUE(joinsTopToBottom(tile));
    EXPECT_EQ(std::count(tile.pixels.begin(), tile.pixels.end(), 0), 0) << "the tile is put solid";
}

// Texels of a wall texture that some use draws as a plain wall, so they may not be colour 0.
struct SolidPart {
    int32_t texture;
    int32_t firstRow, lastRow, firstColumn, lastColumn;
    const char* use;
};

TEST_F(BuiltPack, WallsAreSolidWhereTheyAreUsedAsPlainWalls) {
    std::vector<SolidPart> parts;
    for (int32_t k = 1; k <= 15; ++k) parts.push_back({k, 0, 127, 0, 127, "building"});
    parts.push_back({17, 0, 127, 0, 15, "plain garage wall cells left of the door"});
    parts.push_back({17, 0, 127, 112, 127, "plain garage wall cells right of the door"});
    parts.push_back({17, 0, 61, 0, 127, "garage front above the door"});
    parts.push_back({18, 0, 127, 0, 127, "garage right half"});
    parts.push_back({19, 0, 127, 0, 127, "highway end wall"});
    parts.push_back({20, 0, 127, 0, 127, "pillar"});
    parts.push_back({21, 64, 127, 0, 127, "roofed hall wall"});
    parts.push_back({22, 64, 127, 0, 127, "roofed hall post"});
    parts.push_back({24, 0, 127, 32, 47, "crossing pillar"});
    parts.push_back({24, 0, 127, 80, 95, "crossing pillar, seen mirrored"});
    for (const SolidPart& part : parts) {
        const Picture wall = cut(sheet, wallTextureRect(part.texture));
        int32_t holes = 0;
        for (int32_t v = part.firstRow; v <= part.lastRow; ++v)
            for (int32_t u = part.firstColumn; u <= part.lastColumn; ++u) holes += wall.at(u, v) == 0;
        EXPECT_EQ(holes, 0) << "wall texture " << part.texture << ": " << part.use;
    }
}

// Openings the cab drives through must be open, or it seems to drive into a wall.
TEST_F(BuiltPack, DriveThroughWallsAreOpenWhereTheRoadRuns) {
    const SolidPart openings[] = {
        {16, 64, 127, 0, 127, "hall gateway"},
        {17, 64, 127, 16, 111, "garage door"},
        {25, 64, 127, 8, 119, "under the overhead sign"},
    };
    for (const SolidPart& opening : openings) {
        const Picture wall = cut(sheet, wallTextureRect(opening.texture));
        int32_t solid = 0;
        for (int32_t v = opening.firstRow; v <= opening.lastRow; ++v)
            for (int32_t u = opening.firstColumn; u <= opening.lastColumn; ++u) solid += wall.at(u, v) != 0;
        EXPECT_EQ(solid, 0) << "wall texture " << opening.texture << ": " << opening.use;
    }
}

// Narrow characters of the small face advance 3 pixels, so they may be at most 2 pixels wide.
TEST_F(BuiltPack, NarrowGlyphsOfTheSmallFaceFitTheirAdvance) {
    const struct {
        char character;
        int32_t glyph;
    } narrow[] = {{'i', 8}, {'l', 11}, {'.', 36}, {',', 37}, {'!', 38}, {':', 45}};
    for (const auto& entry : narrow) {
        const Picture glyph = cut(sheet, glyphRect(entry.glyph, 3));
        int32_t widest = -1;
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x)
                if (glyph.at(x, y) != 0) widest = std::max(widest, x);
        EXPECT_LE(widest, 1) << "'" << entry.character << "'";
    }
}

// Vehicles are drawn as low walls over the street: under the body between the wheels and in the
// top corners of the ends, what lies behind must show.
TEST_F(BuiltPack, VehiclesLeaveTheirCornersOpen) {
    for (int32_t k = 1; k <= vehicleTextureCount; ++k) {
        const Picture vehicle = cut(sheet, vehicleTextureRect(k));
        EXPECT_EQ(vehicle.at(64 + 64, 41), 0) << "vehicle " << k << ": under the body";
        EXPECT_EQ(vehicle.at(0, 0), 0) << "vehicle " << k << ": rear top corner";
        EXPECT_EQ(vehicle.at(255, 0), 0) << "vehicle " << k << ": front top corner";
    }
}

} // namespace
