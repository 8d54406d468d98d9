/*
 * Paints each manifest entry in turn into one sheet, noting its rectangle, then checks the sheet's
 * own list against those notes; the first problem stops the work with its reason in error.
 */
#include "builder/sheet_painter.h"

#include <set>
#include "builder/art_source.h"
#include "builder/manifest.h"
#include "render/sheet_layout.h"

// A manifest that cannot be read leaves sheet as it was, but a later failure leaves it blank or
// partly painted, so its contents count only after true.
bool paintSheet(const std::filesystem::path& artDir, std::vector<uint8_t>& sheet, std::string& error) {
    const std::string manifestPath = (artDir / "manifest.txt").string();
    std::vector<ManifestEntry> entries;
    if (!readManifest(manifestPath, entries, error)) return false;

    // Whatever no rectangle covers stays transparent.
    sheet.assign(static_cast<size_t>(sheetByteCount), 0);
    std::vector<SheetRect> painted;
    std::set<std::string> targets;
    for (const ManifestEntry& entry : entries) {
        const std::string where = manifestPath + ":" + std::to_string(entry.line) + ": ";
        const std::optional<NamedSheetRect> target = findSheetRect(entry.target);
        if (!target) {
            error = where + "no sheet rectangle is called " + entry.target;
            return false;
        }
        if (!targets.insert(entry.target).second) {
            error = where + entry.target + " has a second source";
            return false;
        }
        std::vector<uint8_t> indices;
        if (!readArtSource((artDir / entry.source).string(), target->rect, entry.dither, indices, error)) return false;
        // Sources are painted in manifest order, so where rectangles share pixels the later one wins.
        const SheetRect& r = target->rect;
        for (int32_t y = 0; y < r.height; ++y) {
            for (int32_t x = 0; x < r.width; ++x) {
                // With a 640-wide sheet, pixel (2, 1) of a 16-wide rectangle at (10, 20) goes from
                // index 18 to 21 * 640 + 12 = 13452.
                sheet[static_cast<size_t>(r.y + y) * sheetWidth + r.x + x] =
                    indices[static_cast<size_t>(y) * r.width + x];
            }
        }
        painted.push_back(r);
    }
    for (const NamedSheetRect& wanted : sheetRectangles()) {
        bool covered = false;
        // One painted rectangle must hold the wanted one whole: two that each cover half of it do
        // not count.
        for (const SheetRect& r : painted) covered = covered || rectInside(wanted.rect, r);
        if (!covered) {
            error = manifestPath + ": no source paints " + wanted.name;
            return false;
        }
    }
    return true;
}
