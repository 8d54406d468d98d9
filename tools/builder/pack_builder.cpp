// pack_builder ART_DIR OUTPUT: paints the art sheet from the sources named in ART_DIR/manifest.txt
// and writes it as a graphics pack. Any missing, unreadable or wrongly sized source stops the
// build with a message naming the file; no pack is written then.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "builder/art_source.h"
#include "builder/manifest.h"
#include "render/graphics_pack_codec.h"
#include "render/sheet_layout.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "pack_builder: %s\n", message.c_str());
    return 1;
}

bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    return !failure;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: pack_builder ART_DIR OUTPUT.pak");
    const std::filesystem::path artDir = argv[1];
    const std::string manifestPath = (artDir / "manifest.txt").string();
    std::vector<ManifestEntry> entries;
    std::string error;
    if (!readManifest(manifestPath, entries, error)) return fail(error);

    // The sheet top row first; whatever no rectangle covers stays transparent.
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount), 0);
    std::vector<SheetRect> painted;
    std::set<std::string> targets;
    for (const ManifestEntry& entry : entries) {
        const std::string where = manifestPath + ":" + std::to_string(entry.line);
        const NamedSheetRect* target = findSheetRect(entry.target);
        if (target == nullptr) return fail(where + ": no sheet rectangle is called " + entry.target);
        if (!targets.insert(entry.target).second) return fail(where + ": " + entry.target + " has a second source");
        std::vector<uint8_t> indices;
        const std::string source = (artDir / entry.source).string();
        if (!readArtSource(source, target->rect, entry.dither, indices, error)) return fail(error);
        // Sources are painted in manifest order, so where rectangles share pixels the later one wins.
        const SheetRect& r = target->rect;
        for (int32_t y = 0; y < r.height; ++y) {
            for (int32_t x = 0; x < r.width; ++x) {
                sheet[static_cast<size_t>(r.y + y) * sheetWidth + r.x + x] = indices[static_cast<size_t>(y) * r.width + x];
            }
        }
        painted.push_back(r);
    }
    for (const NamedSheetRect& wanted : sheetRectangles()) {
        bool covered = false;
        for (const SheetRect& r : painted) covered = covered || rectInside(wanted.rect, r);
        if (!covered) return fail(manifestPath + ": no source paints " + wanted.name);
    }

    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    for (int32_t y = 0; y < sheetHeight; ++y) {
        std::copy_n(&sheet[static_cast<size_t>(y) * sheetWidth], sheetWidth, &raw[sheetOffset(0, y)]);
    }
    if (!writeWhole(argv[2], packSheetBytes(raw))) return fail(std::string(argv[2]) + ": cannot write the pack");
    return 0;
}
