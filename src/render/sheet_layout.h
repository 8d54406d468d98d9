// Where everything sits on the 640 x 2248 art sheet. The loader, the pack builder and the pack
// viewer all read this one table, so they can never disagree about a rectangle.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SheetRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

inline constexpr int32_t sheetWidth = 640;
inline constexpr int32_t sheetHeight = 2248;
inline constexpr int32_t sheetByteCount = sheetWidth * sheetHeight; // 1,438,720

inline constexpr int32_t glyphCount = 51;
inline constexpr int32_t glyphStyleCount = 5;
inline constexpr int32_t portraitCount = 10;
inline constexpr int32_t hudIconCount = 5;
inline constexpr int32_t vehicleTextureCount = 8;
inline constexpr int32_t wallTextureCount = 25;

inline constexpr SheetRect garagePictureRect{0, 0, 640, 320};
inline constexpr SheetRect skyPanoramaRect{0, 320, 640, 240};
inline constexpr SheetRect menuPictureRect{0, 560, 640, 400};
inline constexpr SheetRect dashboardPanelWideRect{0, 960, 640, 164};
inline constexpr SheetRect dashboardPanelNarrowRect{320, 1124, 320, 68};
inline constexpr SheetRect leftHandRect{0, 1124, 102, 108};
inline constexpr SheetRect roadLayoutDiagramRect{136, 1124, 105, 53};
inline constexpr SheetRect portraitFrameRect{240, 1124, 80, 76};
inline constexpr SheetRect garageMarkerRect{320, 1192, 16, 16};
inline constexpr SheetRect gaugeFrameRect{336, 1192, 40, 16};
inline constexpr SheetRect menuTileRect{512, 1192, 64, 64};
inline constexpr SheetRect titleLogoRect{0, 1232, 446, 146};

// HUD icon i, 1-5: a column of 8x8 cells left of the menu tile.
constexpr SheetRect hudIconRect(int32_t i) { return {504, 1192 + 8 * (i - 1), 8, 8}; }
// Glyph c (0-50) in style s (0-4): one row of 10x10 cells per style.
constexpr SheetRect glyphRect(int32_t c, int32_t s) { return {10 * c, 1390 + 10 * s, 10, 10}; }
// Portrait i, 1-10: two columns at the right edge, odd numbers on the left.
constexpr SheetRect portraitRect(int32_t i) { return {i % 2 == 1 ? 512 : 576, 1256 + 64 * ((i - 1) / 2), 64, 64}; }
// Vehicle texture k, 1-8: two per row.
constexpr SheetRect vehicleTextureRect(int32_t k) { return {256 * ((k - 1) % 2), 1440 + 42 * ((k - 1) / 2), 256, 42}; }
// Wall texture k, 1-25: five per row.
constexpr SheetRect wallTextureRect(int32_t k) { return {128 * ((k - 1) % 5), 1608 + 128 * ((k - 1) / 5), 128, 128}; }

// The dashboard panel the loader cuts for a screen of this width.
constexpr SheetRect dashboardPanelRect(int32_t screenWidth) {
    return screenWidth == 320 ? dashboardPanelNarrowRect : dashboardPanelWideRect;
}

// Byte offset of sheet pixel (x, y) in the unpacked pack, which stores the bottom row first.
constexpr int32_t sheetOffset(int32_t x, int32_t y) { return (sheetHeight - 1 - y) * sheetWidth + x; }

struct NamedSheetRect {
    std::string name;
    SheetRect rect;
};

// Every rectangle the loader cuts, by name ("garagePicture", "glyph3.12", "wallTexture25", ...).
std::vector<NamedSheetRect> sheetRectangles();
// Blocks an artist may draw as one picture: the five glyph rows "glyphRow0".."glyphRow4" (510x10).
std::vector<NamedSheetRect> sheetArtBlocks();
// The rectangle or block of that name; none when there is none.
std::optional<NamedSheetRect> findSheetRect(const std::string& name);
// True when the rectangle lies wholly inside the block.
bool rectInside(const SheetRect& inner, const SheetRect& outer);
