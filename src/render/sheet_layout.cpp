/*
 * Gives the layout constants names, so that a rectangle can be listed or looked up by text. The
 * lists are built anew on each call and share no state; a lookup goes through the single
 * rectangles first and then the glyph rows.
 */
#include "render/sheet_layout.h"

std::vector<NamedSheetRect> sheetRectangles() {
    // Both dashboard panels are listed, although one load cuts just one of them. The right hand
    // has no entry because it is mirrored from the left.
    std::vector<NamedSheetRect> list = {
        {"garagePicture", garagePictureRect},
        {"skyPanorama", skyPanoramaRect},
        {"menuPicture", menuPictureRect},
        {"dashboardPanel640", dashboardPanelWideRect},
        {"dashboardPanel320", dashboardPanelNarrowRect},
        {"leftHand", leftHandRect},
        {"roadLayoutDiagram", roadLayoutDiagramRect},
        {"portraitFrame", portraitFrameRect},
        {"garageMarker", garageMarkerRect},
        {"gaugeFrame", gaugeFrameRect},
        {"menuTile", menuTileRect},
        {"titleLogo", titleLogoRect},
    };
    for (int32_t i = 1; i <= hudIconCount; ++i) list.push_back({"hudIcon" + std::to_string(i), hudIconRect(i)});
    for (int32_t s = 0; s < glyphStyleCount; ++s) {
        for (int32_t c = 0; c < glyphCount; ++c) {
            // The name puts the style first, while glyphRect takes the glyph first: "glyph3.12" is
            // glyph 12 in style 3, at x 120, y 1420.
            list.push_back({"glyph" + std::to_string(s) + "." + std::to_string(c), glyphRect(c, s)});
        }
    }
    for (int32_t i = 1; i <= portraitCount; ++i) list.push_back({"portrait" + std::to_string(i), portraitRect(i)});
    for (int32_t k = 1; k <= vehicleTextureCount; ++k) {
        list.push_back({"vehicleTexture" + std::to_string(k), vehicleTextureRect(k)});
    }
    for (int32_t k = 1; k <= wallTextureCount; ++k) {
        list.push_back({"wallTexture" + std::to_string(k), wallTextureRect(k)});
    }
    return list;
}

std::vector<NamedSheetRect> sheetArtBlocks() {
    std::vector<NamedSheetRect> list;
    for (int32_t s = 0; s < glyphStyleCount; ++s) {
        // Glyph cells touch, so a row starts at glyph 0 and spans 51 x 10 = 510 pixels.
        SheetRect first = glyphRect(0, s);
        list.push_back({"glyphRow" + std::to_string(s), {first.x, first.y, 10 * glyphCount, 10}});
    }
    return list;
}

// The match is exact, including case. The entry is returned as a copy, so it outlives the
// temporary list.
std::optional<NamedSheetRect> findSheetRect(const std::string& name) {
    for (const NamedSheetRect& entry : sheetRectangles()) {
        if (entry.name == name) return entry;
    }
    for (const NamedSheetRect& entry : sheetArtBlocks()) {
        if (entry.name == name) return entry;
    }
    return std::nullopt;
}

// Shared edges count as inside: glyph 50 ends at 500 + 10 = 510, just where its row block ends.
bool rectInside(const SheetRect& inner, const SheetRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
