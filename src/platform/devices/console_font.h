// Code page 437 glyphs for the 8x16 cells of the text console, our own drawing.
#pragma once
#include <cstdint>

constexpr int32_t kConsoleGlyphWidth = 8;
constexpr int32_t kConsoleGlyphHeight = 16;

// Sixteen row bytes (bit 7 = left pixel). Printable ASCII, the double-line frame pieces, the
// single-line pieces, shades and blocks are drawn; the rest of the code page shows blank.
const uint8_t* consoleGlyph(uint8_t character);
