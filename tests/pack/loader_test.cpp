// The loader against a synthetic sheet packed by the builder's packer: every rectangle must land
// in its image or texture, the right hand mirrored, the dashboard chosen by the screen width.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "pack/pack_fixture.h"
#include "render/colour_tables.h"
#include "render/graphics_pack.h"
#include "render/graphics_pack_codec.h"
#include "render/palette_table.h"
#include "render/screen.h"
#include "ui/text.h"

namespace {

// A value for every sheet pixel that differs between neighbours, rows and mirror images.
uint8_t pattern(int32_t x, int32_t y) {
    // The arithmetic is unsigned, so large products wrap around instead of overflowing.
    uint32_t h = static_cast<uint32_t>(x) * 0x9E37u + static_cast<uint32_t>(y) * 0x85EBu;
    // The low byte of h alone depends only on x and y modulo 256, so it would repeat every 256
    // columns. Folding in the bits from 7 and from 13 upwards lets places further apart differ
    // too.
    return static_cast<uint8_t>(h ^ (h >> 7) ^ (h >> 13));
}

// Rows follow each other without padding, so pixel (x, y) is at y * sheetWidth + x. The
// comparisons call pattern() again with sheet coordinates, so no test has to keep this buffer.
std::vector<uint8_t> patternSheet() {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount));
    for (int32_t y = 0; y < sheetHeight; ++y) {
        for (int32_t x = 0; x < sheetWidth; ++x) sheet[static_cast<size_t>(y) * sheetWidth + x] = pattern(x, y);
    }
    return sheet;
}

// The palette is filled in as well as the size, because the colour tables are later checked
// against the ones built from this same record.
Screen useScreen(int32_t width, int32_t height) {
    Screen screen;
    screen.width = width;
    screen.height = height;
    for (int32_t c = 0; c < 256; ++c) {
        screen.paletteRed[c] = gamePalette[c].red;
        screen.paletteGreen[c] = gamePalette[c].green;
        screen.paletteBlue[c] = gamePalette[c].blue;
    }
    return screen;
}

// The first pixel where the image differs from the sheet rectangle, or "" when it matches.
std::string compare(const Image* image, const SheetRect& r) {
    // A missing image becomes a text like any other mismatch, so the loop over all images can
    // report it and go on.
    if (image == nullptr) return "no image";
    // The size has to match before the loops run, since they take their bounds from the rectangle
    // and would otherwise read past a smaller image.
    if (image->width != r.width || image->height != r.height) {
        return "size " + std::to_string(image->width) + "x" + std::to_string(image->height);
    }
    for (int32_t y = 0; y < r.height; ++y) {
        for (int32_t x = 0; x < r.width; ++x) {
            // Image rows are stepped by pitch, which can exceed the width: a row 102 wide takes
            // 112 bytes when rounded up to 16.
            if (image->pixels[y * image->pitch + x] != pattern(r.x + x, r.y + y)) {
                return "pixel " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return "";
}

// Textures carry no size or pitch of their own. Their rows are taken as exactly r.width bytes
// apart, and the caller's array must hold r.width * r.height texels.
std::string compareTexels(const uint8_t* texels, const SheetRect& r) {
    for (int32_t v = 0; v < r.height; ++v) {
        for (int32_t u = 0; u < r.width; ++u) {
            if (texels[v * r.width + u] != pattern(r.x + u, r.y + v)) {
                return "texel " + std::to_string(u) + ", " + std::to_string(v);
            }
        }
    }
    return "";
}

class Loader : public ::testing::Test {
protected:
    // The folder member already exists here and has made its run/ the working directory, so the
    // relative pack path leads to this file.
    void SetUp() override { folder.writePack(packSheet(patternSheet())); }
    ScratchGameFolder folder;
};

TEST_F(Loader, EveryRectangleLandsInItsImage) {
    const Screen screen = useScreen(640, 480);
    GameContext context;
    GameFont gameFont;
    loadGraphics(context, gameFont, screen);

    struct Named {
        const char* name;
        const Image* image;
        SheetRect rect;
    };
    std::vector<Named> images = {
        {"garagePicture", context.garagePicture, garagePictureRect},
        {"skyPanorama", context.skyPanorama, skyPanoramaRect},
        {"menuPicture", context.menuPicture, menuPictureRect},
        {"dashboardPanel", context.dashboardPanel, dashboardPanelWideRect},
        {"leftHand", context.leftHand, leftHandRect},
        {"roadLayoutDiagram", context.roadLayoutDiagram, roadLayoutDiagramRect},
        {"portraitFrame", context.portraitFrame, portraitFrameRect},
        {"garageMarker", context.garageMarker, garageMarkerRect},
        {"gaugeFrame", context.gaugeFrame, gaugeFrameRect},
        {"menuTile", context.menuTile, menuTileRect},
        {"titleLogo", context.titleLogo, titleLogoRect},
    };
    // Icons, portraits and textures are numbered from 1 by their rectangle functions but stored
    // from 0, hence the i - 1.
    for (int32_t i = 1; i <= hudIconCount; ++i) images.push_back({"hudIcon", context.hudIcons[i - 1], hudIconRect(i)});
    for (int32_t i = 1; i <= portraitCount; ++i)
        images.push_back({"portrait", context.portraits[i - 1], portraitRect(i)});
    for (int32_t s = 0; s < glyphStyleCount; ++s) {
        for (int32_t c = 0; c < glyphCount; ++c) images.push_back({"glyph", gameFont.glyph[c][s], glyphRect(c, s)});
    }
    for (const Named& n : images) {
        EXPECT_EQ(compare(n.image, n.rect), "") << n.name << " at " << n.rect.x << ", " << n.rect.y;
    }
    // The first portrait sits at the grid's top left, portrait 10 at its bottom right.
    EXPECT_EQ(portraitRect(1).x, 512);
    EXPECT_EQ(portraitRect(1).y, 1256);
    EXPECT_EQ(portraitRect(10).x, 576);
    EXPECT_EQ(portraitRect(10).y, 1512);

    for (int32_t k = 1; k <= wallTextureCount; ++k) {
        EXPECT_EQ(compareTexels(context.wallTextures[k - 1].data(), wallTextureRect(k)), "") << "wall texture " << k;
    }
    for (int32_t k = 1; k <= vehicleTextureCount; ++k) {
        EXPECT_EQ(compareTexels(context.vehicleTextures[k - 1].data(), vehicleTextureRect(k)), "")
            << "vehicle texture " << k;
    }

    // The right hand is the left hand mirrored: its column 0 is the left hand's column 101.
    ASSERT_NE(context.rightHand, nullptr);
    // These stop the test on a wrong size, before the loop below reads 102 by 108 pixels.
    ASSERT_EQ(context.rightHand->width, 102);
    ASSERT_EQ(context.rightHand->height, 108);
    for (int32_t y = 0; y < 108; ++y) {
        for (int32_t x = 0; x < 102; ++x) {
            // Column 0 must hold sheet column 101 and column 101 sheet column 0, while rows keep
            // their order from sheet row 1124 down.
            ASSERT_EQ(context.rightHand->pixels[y * context.rightHand->pitch + x], pattern(101 - x, 1124 + y))
                << x << ", " << y;
        }
    }
    // A plain number here, and 68 in the narrow test, holds the panel's height even if the
    // rectangle constant changes along with the loader.
    EXPECT_EQ(context.dashboardPanel->height, 164);

    // The colour tables are built from the screen's palette record.
    std::vector<uint8_t> shade(context.shadeTable.size());
    std::vector<uint8_t> recolour(context.recolourTable.size());
    buildColourTables(paletteOf(screen), shade, recolour);
    EXPECT_EQ(context.shadeTable, shade);
    EXPECT_EQ(context.recolourTable, recolour);
}

TEST_F(Loader, ANarrowScreenGetsTheNarrowDashboard) {
    const Screen screen = useScreen(320, 200);
    GameContext context;
    GameFont font;
    loadGraphics(context, font, screen);
    EXPECT_EQ(compare(context.dashboardPanel, dashboardPanelNarrowRect), "");
    EXPECT_EQ(context.dashboardPanel->height, 68);
}

TEST_F(Loader, DamagedPacksAreReportedByName) {
    const std::vector<uint8_t> good = packSheet(patternSheet());
    // Room for a whole sheet, reused by every case; only the returned text is checked, not what
    // was unpacked.
    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    const std::string prefix = "../data/graphics.pak ";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string text;
    };
    std::vector<uint8_t> truncated = good;
    // A record is three bytes, a count and two pixel values, so losing one byte leaves the last
    // record incomplete.
    truncated.resize(good.size() - 1);
    std::vector<uint8_t> tooLarge = good;
    // One more whole record with count 1 unpacks to two bytes beyond the full sheet.
    for (uint8_t byte : {1, 0, 0}) tooLarge.push_back(byte);
    std::vector<uint8_t> tooSmall = good;
    // Removing exactly one record keeps the file ending on a record boundary, so it is short
    // rather than truncated. The lost record's count byte gives the shortfall: 5 would mean 10
    // bytes missing, and 0 stands for 256, so 512 bytes.
    tooSmall.resize(good.size() - 3);
    const Case cases[] = {
        {"intact", good, ""},
        {"truncated", truncated, prefix + "is truncated: it ends inside a record"},
        {"too large", tooLarge, prefix + "is too large: it unpacks to more than 1438720 bytes"},
        {"too small",
         tooSmall,
         prefix + "is too small: it unpacks to only " +
             std::to_string(sheetByteCount - 2 * (good[good.size() - 3] == 0 ? 256 : good[good.size() - 3])) +
             " of 1438720 bytes"},
        {"empty", {}, prefix + "is too small: it unpacks to only 0 of 1438720 bytes"},
    };
    for (const Case& c : cases) {
        // Each write replaces the whole file, so nothing of the previous case's pack remains.
        folder.writePack(c.bytes);
        EXPECT_EQ(unpackPackFile(graphicsPackName, raw.data()), c.text) << c.what;
    }
    folder.removePack();
    EXPECT_EQ(unpackPackFile(graphicsPackName, raw.data()), prefix + "is missing: it cannot be opened");
}

} // namespace
