/*
 * Makes opaque 32-bit pixels by two routes. Page bytes are looked up in a 256-entry table, which
 * paletteToArgb has to fill before pageToArgb runs; console cells are drawn from glyph bitmaps
 * with two colours each. The caller owns the output buffer, and its pitch may exceed the picture's
 * width.
 */
#include "platform/devices/pixel_convert.h"

#include "platform/devices/console_font.h"
#include "platform/devices/text_console.h"

void paletteToArgb(const std::array<uint8_t, 768>& palette, std::array<uint32_t, 256>& lookup) {
    for (size_t index = 0; index < 256; ++index) {
        // Palette bytes are taken at full 8-bit range: the triple 255, 128, 0 becomes 0xFFFF8000.
        lookup[index] = 0xFF000000u | (static_cast<uint32_t>(palette[index * 3]) << 16) |
                        (static_cast<uint32_t>(palette[index * 3 + 1]) << 8) | palette[index * 3 + 2];
    }
}

void pageToArgb(const Image& page, const std::array<uint32_t, 256>& lookup, uint32_t* out, int32_t pitch) {
    // Everything the loop reads is held in locals: the stores through out could otherwise alias
    // the page record and the table, and make the compiler reload them for every pixel.
    const uint8_t* const pixels = page.pixels;
    const uint32_t* const table = lookup.data();
    // A negative size becomes 0, so the loops do nothing instead of counting to a huge unsigned
    // number.
    const size_t width = page.width > 0 ? static_cast<size_t>(page.width) : 0;
    const size_t height = page.height > 0 ? static_cast<size_t>(page.height) : 0;
    const size_t inPitch = static_cast<size_t>(page.pitch);
    const size_t outPitch = static_cast<size_t>(pitch);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* in = pixels + y * inPitch;
        uint32_t* row = out + y * outPitch;
        for (size_t x = 0; x < width; ++x) row[x] = table[in[x]];
    }
}

void consoleToArgb(uint32_t* out, int32_t pitch) {
    for (int32_t row = 1; row <= kConsoleRows; ++row) {
        for (int32_t column = 1; column <= kConsoleColumns; ++column) {
            ConsoleCell cell = consoleCell(row, column);
            uint32_t ink = 0xFF000000u | consoleColourRgb(cell.foreground);
            uint32_t paper = 0xFF000000u | consoleColourRgb(cell.background);
            const uint8_t* glyph = consoleGlyph(cell.character);
            for (int32_t line = 0; line < kConsoleGlyphHeight; ++line) {
                size_t y = static_cast<size_t>((row - 1) * kConsoleGlyphHeight + line);
                uint32_t* pixel =
                    out + y * static_cast<size_t>(pitch) + static_cast<size_t>((column - 1) * kConsoleGlyphWidth);
                for (int32_t bit = 0; bit < kConsoleGlyphWidth; ++bit) {
                    // The top bit is the leftmost pixel: a glyph byte of 0x81 inks pixels 0 and 7.
                    pixel[bit] = (glyph[line] & (0x80 >> bit)) != 0 ? ink : paper;
                }
            }
        }
    }
}
