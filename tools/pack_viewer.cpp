// pack_viewer PACK OUT_DIR [--rectangles]: shows a graphics pack as PNG files through the game
// palette: sheet_night.png (as stored) and sheet_day.png (every pixel through the negative of the
// recolour table, the way the day sky is drawn), and with --rectangles one PNG per rectangle.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "common/png_io.h"
#include "render/colour_tables.h"
#include "render/graphics_pack_codec.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

// Returns the exit code, so main can report a problem and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "pack_viewer: %s\n", message.c_str());
    return 1;
}

// The rectangle's pixels as RGB, each palette index first passed through the map.
std::vector<uint8_t> rgbOf(const std::vector<uint8_t>& raw, const SheetRect& r, const std::vector<uint8_t>& map) {
    std::vector<uint8_t> rgb;
    // Three bytes per pixel, reserved at once so that a whole sheet does not reallocate as it
    // grows.
    rgb.reserve(static_cast<size_t>(r.width) * r.height * 3);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            // Two lookups per pixel: the stored byte goes through the map to a palette index, and
            // that index picks the colour. The map therefore needs an entry for every byte value,
            // and the rectangle must lie inside the sheet.
            const PaletteColour& colour = gamePalette[map[raw[sheetOffset(x, y)]]];
            rgb.push_back(colour.red);
            rgb.push_back(colour.green);
            rgb.push_back(colour.blue);
        }
    }
    return rgb;
}

// Reports a failed write and returns false without stopping the program, so the remaining images
// still get their turn.
bool save(const std::filesystem::path& path, const SheetRect& r, const std::vector<uint8_t>& rgb) {
    std::string error;
    if (writeRgbPng(path.string(), r.width, r.height, rgb, error)) return true;
    std::fprintf(stderr, "pack_viewer: %s: %s\n", path.string().c_str(), error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The third argument is read only when there are exactly four entries in argv, so an absent
    // option is never touched.
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--rectangles")) {
        return fail("usage: pack_viewer PACK OUT_DIR [--rectangles]");
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return fail(std::string(argv[1]) + ": cannot open");
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Sized to the full sheet before unpacking, which fills it in place and reports through
    // written how far it got.
    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    size_t written = 0;
    UnpackStatus status = unpackPack(pack, raw, &written);
    // Anything short of a complete sheet stops here, before the output folder is created.
    if (status != UnpackStatus::Complete) {
        return fail(unpackProblemText(argv[1], status, written, raw.size()));
    }

    PaletteComponents palette;
    for (int32_t c = 0; c < 256; ++c) {
        palette.red[c] = gamePalette[c].red;
        palette.green[c] = gamePalette[c].green;
        palette.blue[c] = gamePalette[c].blue;
    }
    // buildColourTables fills both tables in one call. Only the recolour table is read afterwards,
    // to make the negative.
    std::vector<uint8_t> shade(2 * 256 * shadeLevelCount);
    std::vector<uint8_t> recolour(256 * 2);
    buildColourTables(palette, shade, recolour);
    std::vector<uint8_t> asStored(256);
    std::vector<uint8_t> negative(256);
    for (int32_t c = 0; c < 256; ++c) {
        // The identity map leaves each index unchanged, so the same drawing code serves the stored
        // and the negative view.
        asStored[c] = static_cast<uint8_t>(c);
        negative[c] = recolour[recolourIndex(c, 2)];
    }

    const std::filesystem::path outDir = argv[2];
    std::filesystem::create_directories(outDir);
    const SheetRect whole{0, 0, sheetWidth, sheetHeight};
    bool ok = save(outDir / "sheet_night.png", whole, rgbOf(raw, whole, asStored));
    // The save stands before "&& ok" on purpose: the other way round, an earlier failure would
    // short-circuit and skip this image. The rectangles below follow the same order.
    ok = save(outDir / "sheet_day.png", whole, rgbOf(raw, whole, negative)) && ok;
    if (argc == 4) {
        std::filesystem::create_directories(outDir / "rectangles");
        // Each rectangle is saved in its stored colours under its own name, in a subfolder that
        // keeps it apart from the two full sheets.
        for (const NamedSheetRect& entry : sheetRectangles()) {
            ok =
                save(outDir / "rectangles" / (entry.name + ".png"), entry.rect, rgbOf(raw, entry.rect, asStored)) && ok;
        }
    }
    return ok ? 0 : 1;
}
