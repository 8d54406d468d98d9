/*
 * Builds a table of 256 glyphs once, on the first lookup, and hands out pointers into it. Text
 * characters are stretched from the 8x8 face, while frame pieces, shades and blocks are composed
 * from row and column masks. Codes that nothing draws keep the zeros the table starts with, so a
 * lookup needs no special case for them.
 */
#include "platform/devices/console_font.h"

#include <array>

#include "platform/devices/font8x8.h"

namespace {

using Glyph = std::array<uint8_t, kConsoleGlyphHeight>;

// Line pieces meet at the cell edges: double lines on rows 6 and 9 and columns 2 and 5,
// single lines on row 7 and column 3, so neighbouring cells join up into a frame.
constexpr uint8_t kColumn2 = 0x20;
constexpr uint8_t kColumn3 = 0x10;
constexpr uint8_t kColumn5 = 0x04;

// Bits for columns from..to inclusive (0 = left).
constexpr uint8_t span(int from, int to) {
    // For example, span(2, 7) sets 0x20 down to 0x01 and gives 0x3F, an arm running from column 2
    // to the right edge.
    uint8_t bits = 0;
    for (int column = from; column <= to; ++column) bits = static_cast<uint8_t>(bits | (0x80 >> column));
    return bits;
}

// Merges the bits in, so a stem keeps the horizontal pixels already in a row. Both row ends are
// inclusive and must stay within 0-15, because nothing checks them here.
void vertical(Glyph& glyph, uint8_t bits, int fromRow, int toRow) {
    for (int row = fromRow; row <= toRow; ++row) glyph[row] = static_cast<uint8_t>(glyph[row] | bits);
}

Glyph pattern(uint8_t even, uint8_t odd) {
    Glyph glyph{};
    for (int row = 0; row < kConsoleGlyphHeight; ++row) glyph[row] = (row % 2 == 0) ? even : odd;
    return glyph;
}

std::array<Glyph, 256> buildGlyphs() {
    std::array<Glyph, 256> glyphs{};
    // Printable ASCII: the 8x8 face with every row doubled.
    for (int character = 32; character <= 126; ++character) {
        const uint8_t* small = glyph8x8(static_cast<uint8_t>(character));
        for (int row = 0; row < 8; ++row) {
            glyphs[character][2 * row] = small[row];
            glyphs[character][2 * row + 1] = small[row];
        }
    }
    Glyph& doubleHorizontal = glyphs[205];
    doubleHorizontal[6] = 0xFF;
    doubleHorizontal[9] = 0xFF;
    vertical(glyphs[186], kColumn2 | kColumn5, 0, 15);

    // The outer stroke turns at row 6, column 2 and the inner one at row 9, column 5, which keeps
    // the gap between the two lines open round the corner.
    Glyph& topLeft = glyphs[201];
    topLeft[6] = span(2, 7);
    topLeft[9] = span(5, 7);
    vertical(topLeft, kColumn2, 6, 15);
    vertical(topLeft, kColumn5, 9, 15);

    Glyph& topRight = glyphs[187];
    topRight[6] = span(0, 5);
    topRight[9] = span(0, 2);
    vertical(topRight, kColumn5, 6, 15);
    vertical(topRight, kColumn2, 9, 15);

    Glyph& bottomLeft = glyphs[200];
    vertical(bottomLeft, kColumn2, 0, 9);
    vertical(bottomLeft, kColumn5, 0, 6);
    // The stems already run through these rows, so the arms are merged rather than assigned. Row 6
    // holds 0x24 and becomes 0x24 | 0x07 = 0x27; assigning 0x07 would break the outer stem at
    // column 2.
    bottomLeft[9] = static_cast<uint8_t>(bottomLeft[9] | span(2, 7));
    bottomLeft[6] = static_cast<uint8_t>(bottomLeft[6] | span(5, 7));

    Glyph& bottomRight = glyphs[188];
    vertical(bottomRight, kColumn5, 0, 9);
    vertical(bottomRight, kColumn2, 0, 6);
    bottomRight[9] = static_cast<uint8_t>(bottomRight[9] | span(0, 5));
    bottomRight[6] = static_cast<uint8_t>(bottomRight[6] | span(0, 2));

    glyphs[196][7] = 0xFF;
    vertical(glyphs[179], kColumn3, 0, 15);
    glyphs[218][7] = span(3, 7);
    vertical(glyphs[218], kColumn3, 7, 15);
    glyphs[191][7] = span(0, 3);
    vertical(glyphs[191], kColumn3, 7, 15);
    glyphs[192][7] = span(3, 7);
    vertical(glyphs[192], kColumn3, 0, 7);
    glyphs[217][7] = span(0, 3);
    vertical(glyphs[217], kColumn3, 0, 7);

    // The three shades light two, four and six of the eight pixels in each row, and alternate rows
    // are shifted so the dots do not line up in columns.
    glyphs[176] = pattern(0x88, 0x22);
    glyphs[177] = pattern(0xAA, 0x55);
    glyphs[178] = pattern(0xEE, 0xBB);
    glyphs[219] = pattern(0xFF, 0xFF);
    for (int row = 8; row < 16; ++row) glyphs[220][row] = 0xFF;
    glyphs[221] = pattern(0xF0, 0xF0);
    glyphs[222] = pattern(0x0F, 0x0F);
    for (int row = 0; row < 8; ++row) glyphs[223][row] = 0xFF;
    return glyphs;
}

} // namespace

const uint8_t* consoleGlyph(uint8_t character) {
    static const std::array<Glyph, 256> glyphs = buildGlyphs();
    return glyphs[character].data();
}
