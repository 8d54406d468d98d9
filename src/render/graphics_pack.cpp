/*
 * Turns the packed art file into the textures, images and glyphs the renderer uses. The whole
 * sheet is first expanded into one temporary buffer, and each piece is then copied out of it by
 * its layout rectangle, so nothing may be cut before the unpack has succeeded. The unpacking step
 * hands its problem back as text, and the loading step ends the program with it. The colour tables
 * come last, once the sheet is released.
 */
#include "render/graphics_pack.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include "platform/files.h"
#include "platform/input.h"
#include "render/colour_tables.h"
#include "render/graphics_pack_codec.h"
#include "render/screen.h"
#include "platform/services.h"
#include "render/game_font.h"

namespace {

// Texel (u, v) is the sheet pixel in column u and row v from the top of the texture's rectangle.
void copyTexture(const uint8_t* sheet, const SheetRect& rect, uint8_t* texels) {
    // Texels are packed with no row padding, so the stride is the rectangle's width. The sheet
    // stores its bottom row first, so the source address is worked out afresh for each row: row v
    // + 1 lies 640 bytes before row v.
    for (int32_t v = 0; v < rect.height; ++v) {
        const uint8_t* row = sheet + sheetOffset(rect.x, rect.y + v);
        for (int32_t u = 0; u < rect.width; ++u) texels[v * rect.width + u] = row[u];
    }
}

// A failed createImage is passed on unchecked because cutImage tests for null before it touches
// the pixels.
Image* createAndCut(const uint8_t* sheet, const SheetRect& rect) {
    Image* image = createImage(rect.width, rect.height);
    cutImage(sheet, image, rect);
    return image;
}

// Both images must have the left hand's size. With a width of 102, column 0 lands in column 101
// and column 101 in column 0. Each side uses its own pitch.
void mirrorLeftToRight(const Image& left, Image& right) {
    for (int32_t y = 0; y < leftHandRect.height; ++y) {
        for (int32_t x = 0; x < leftHandRect.width; ++x) {
            right.pixels[y * right.pitch + (leftHandRect.width - 1 - x)] = left.pixels[y * left.pitch + x];
        }
    }
}

} // namespace

std::string unpackPackFile(const char* fileName, uint8_t* raw) {
    PcFile* file = openForReading(fileName);
    // A pack that is there but cannot be read says why, in the system's words.
    auto unreadable = [fileName](int error) {
        return std::string(fileName) + " cannot be read: " + fileErrorText(error);
    };
    if (file == nullptr) {
        const int error = lastOpenError();
        if (error == ENOENT || error == ENOTDIR) return std::string(fileName) + " is missing: it cannot be opened";
        return unreadable(error);
    }
    PackUnpacker unpacker;
    unpackerStart(unpacker, raw, sheetByteCount);
    std::array<uint8_t, 65536> piece;
    // A damaged pack can be any length; once it has overrun the sheet the rest need not be read.
    while (!unpacker.overflowed) {
        // A length of 0 ends the loop at the end of the file and on a failed read alike; readError
        // tells the two apart afterwards.
        size_t length = readBytes(file, piece.data(), piece.size());
        if (length == 0) break;
        // Pieces need not end on a record boundary: 65536 is 3 x 21845 + 1, so a full first piece
        // leaves one byte of a record waiting in the unpacker.
        unpackerFeed(unpacker, std::span<const uint8_t>(piece.data(), length));
    }
    // The error is taken while the file is still open, and it outranks the unpacker's verdict,
    // since a read that broke off would otherwise be reported as a damaged pack.
    const int error = readError(file);
    closeFile(file);
    if (error != 0) return unreadable(error);
    return unpackProblemText(fileName, unpackerFinish(unpacker), unpacker.written, sheetByteCount);
}

void cutImage(const uint8_t* sheet, Image* image, const SheetRect& rect) {
    if (image == nullptr) {
        fatalError("Out of memory for graphics buffer (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                   ")");
    }
    for (int32_t r = 0; r < rect.height; ++r) {
        const uint8_t* row = sheet + sheetOffset(rect.x, rect.y + r);
        uint8_t* out = image->pixels + r * image->pitch;
        for (int32_t c = 0; c < rect.width; ++c) out[c] = row[c];
    }
}

void loadGraphics(GameContext& context, GameFont& font, const Screen& screen) {
    // The nothrow form yields null instead of throwing, so running out of memory reaches
    // fatalError. The bytes start uninitialised, which is harmless because only a pack that fills
    // the buffer exactly gets past the check below.
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[sheetByteCount]);
    if (!raw) fatalError("Out of memory (raw_data)");
    sleepMs(100);
    reportProgress(1.0f);

    std::string problem = unpackPackFile(graphicsPackName, raw.get());
    if (!problem.empty()) fatalError(problem);
    reportProgress(40.0f);

    const uint8_t* sheet = raw.get();
    for (int32_t k = 1; k <= wallTextureCount; ++k) {
        copyTexture(sheet, wallTextureRect(k), context.wallTextures[k - 1].data());
    }
    for (int32_t k = 1; k <= vehicleTextureCount; ++k) {
        copyTexture(sheet, vehicleTextureRect(k), context.vehicleTextures[k - 1].data());
    }
    reportProgress(60.0f);

    for (int32_t s = 0; s < glyphStyleCount; ++s) {
        for (int32_t c = 0; c < glyphCount; ++c) font.glyph[c][s] = createAndCut(sheet, glyphRect(c, s));
    }
    for (int32_t i = 1; i <= portraitCount; ++i) context.portraits[i - 1] = createAndCut(sheet, portraitRect(i));
    for (int32_t i = 1; i <= hudIconCount; ++i) context.hudIcons[i - 1] = createAndCut(sheet, hudIconRect(i));
    context.leftHand = createAndCut(sheet, leftHandRect);
    context.rightHand = createImage(leftHandRect.width, leftHandRect.height);
    if (context.rightHand == nullptr) {
        // The mirror image is not cut from the sheet; it is reported at the left hand's place.
        cutImage(sheet, nullptr, leftHandRect);
    }
    mirrorLeftToRight(*context.leftHand, *context.rightHand);
    context.garageMarker = createAndCut(sheet, garageMarkerRect);
    context.gaugeFrame = createAndCut(sheet, gaugeFrameRect);
    context.portraitFrame = createAndCut(sheet, portraitFrameRect);
    context.menuTile = createAndCut(sheet, menuTileRect);
    context.roadLayoutDiagram = createAndCut(sheet, roadLayoutDiagramRect);
    // The width must already be set in the screen record: 320 selects the narrow panel, any other
    // width the 640-pixel one.
    context.dashboardPanel = createAndCut(sheet, dashboardPanelRect(screen.width));
    context.menuPicture = createAndCut(sheet, menuPictureRect);
    context.titleLogo = createAndCut(sheet, titleLogoRect);
    context.garagePicture = createAndCut(sheet, garagePictureRect);
    context.skyPanorama = createAndCut(sheet, skyPanoramaRect);
    // Textures and images hold their own copies by now; sheet points into this buffer and must not
    // be used after this.
    raw.reset();

    reportProgress(80.0f);
    buildColourTables(context, screen);
    reportProgress(100.0f);
}
