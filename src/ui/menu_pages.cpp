// Page helpers shared by every full-screen page: title band, tint, scaled art, pixels, backdrop.
#include "ui/menu.h"

#include "platform/graphics.h"
#include "render/colour_tables.h"
#include "render/game_context.h"
#include "core/numeric.h"
#include "ui/text.h"

// Draws straight into the caller's 8-bit frame, so later calls paint over earlier ones and a page
// starts with its backdrop. Rows are reached through the pitch, which need not equal the width.
// The scaled art goes through the clipped pixel writer, and the backdrop also advances the frame
// counter that other drawing code uses for its pulses.
void drawTitle(const GameFont& font, Image& frame, std::string_view text) {
    int32_t characters = static_cast<int32_t>(text.size());
    int32_t a = roundHalfEven(frame.width * 0.5 - 5 * characters - 12);
    int32_t b = roundHalfEven(5 * characters + frame.width * 0.5 + 12);
    for (int32_t o = 0; o <= frame.width - 1; o += 10) {
        // For "options" on a 640-pixel frame a is 273 and b is 367, so the tiles from 270 to 360
        // are left out.
        if (o + 10 > a && o < b) continue; // the title itself sits in this gap
        // The shadow goes down first, one pixel right and below, so that the tile covers all but
        // its edge.
        drawBox(frame, o + 1, 11, o + 10, 20, 2);
        drawFilledBox(frame, o, 10, o + 9, 19, 7);
        drawFilledBox(frame, o, 10, o + 4, 14, 12);
        drawFilledBox(frame, o + 5, 15, o + 9, 19, 12);
    }
    drawText(font, frame, -1, 10, text, 2);
}

// Any plane other than 1 or 2 leaves the picture unchanged.
void tintScreen(Image& frame, const GameContext& art, int32_t plane) {
    if (plane != 1 && plane != 2) return;
    const std::vector<uint8_t>& table = art.recolourTable;
    for (int32_t y = 0; y < frame.height; ++y) {
        uint8_t* line = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch;
        for (int32_t x = 0; x < frame.width; ++x) line[x] = table[static_cast<size_t>(recolourIndex(line[x], plane))];
    }
}

void drawScaledImage(Image& frame, const Image& image, int32_t x, int32_t y) {
    // Source pixels per screen pixel: 2.0 halves the image and 0.5 doubles it.
    double step = frame.width < 640 ? 2.0 : frame.width < 1280 ? 1.0 : 0.5;
    if (x < 0) x = roundHalfEven((frame.width - image.width / step) / 2.0);
    if (y < 0) {
        y = roundHalfEven((frame.height - image.height / step) / 2.0);
        // An image taller than the frame keeps its top and loses its bottom.
        if (y < 0) y = 0;
    }
    int32_t column = x;
    for (double sx = 0; sx <= image.width - 1; sx += step, ++column) {
        if (column >= frame.width) break; // nothing right of the screen is written
        int32_t row = y;
        for (double sy = 0; sy <= image.height - 1; sy += step, ++row) {
            if (row >= frame.height) break;
            uint8_t colour = image.pixels[static_cast<ptrdiff_t>(floorToInt(sy)) * image.pitch + floorToInt(sx)];
            // Colour 0 is transparent and lets the background show through.
            if (colour != 0) plotPixel(frame, column, row, colour);
        }
    }
}

void plotPixel(Image& frame, int32_t x, int32_t y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return;
    frame.pixels[static_cast<ptrdiff_t>(y) * frame.pitch + x] = colour;
}

void drawScrollingBackdrop(Image& frame, const GameContext& art, uint64_t& frameCounter) {
    int32_t a = static_cast<int32_t>(frameCounter % 64);
    // The tile moves two pixels across for each one down: a counter of 40 gives a = 40 and d = 80
    // % 64 = 16. Both are back at 0 after 64 steps, so the pattern repeats without a jump.
    int32_t d = (2 * a) % 64;
    if (art.menuTile != nullptr) {
        // The loops start at -1 because the offsets push the grid right and down, which would
        // otherwise bare the left and top edges.
        int32_t columns = roundHalfEven(frame.width / 64.0);
        int32_t rows = roundHalfEven(frame.height / 64.0);
        for (int32_t i = -1; i <= columns; ++i)
            for (int32_t j = -1; j <= rows; ++j) putImage(frame, *art.menuTile, 64 * i + d, 64 * j + a, PutMode::Solid);
    }
    // Advances even without a tile, so pulses driven by the counter keep running.
    ++frameCounter;
}
