// Bitmap text: the glyph mapping, line layout and the outlined 8x8 notes.
#include "ui/text.h"
#include <string>
#include "render/screen.h"
#include "core/numeric.h"

namespace {

// One table lookup per character: the HUD draws text every frame.
constexpr std::array<int8_t, 256> makeGlyphTable() {
    std::array<int8_t, 256> table{};
    // The -1 has to go in before the real entries: a zeroed table would map every unlisted
    // character to glyph 0, the letter a.
    for (auto& entry : table) entry = -1;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<int8_t>(c - 97);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<int8_t>(c - 65);
    // Digits follow the 26 letters: '0' has code 48 and 48 - 22 = 26, so '9' ends at 35, just
    // before the full stop.
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<int8_t>(c - 22);
    table['.'] = 36;
    table[','] = 37;
    table['\''] = 37;
    table['!'] = 38;
    table['?'] = 39;
    table['"'] = 40;
    table['<'] = table['('] = table['['] = 41;
    table['>'] = table[')'] = table[']'] = 42;
    table['+'] = 43;
    table['-'] = 44;
    table[':'] = table[';'] = 45;
    table['/'] = 46;
    table['@'] = 47;
    table['$'] = 48;
    table['%'] = 49;
    table['*'] = 50;
    return table;
}

constexpr std::array<int8_t, 256> glyphTable = makeGlyphTable();

bool isNarrow(char c) { return c == 'i' || c == 'l' || c == '.' || c == ',' || c == '!' || c == ':' || c == '\''; }

} // namespace

// The unsigned cast keeps bytes above 127 from becoming negative indexes where char is signed;
// those bytes have no entry and give -1.
int32_t glyphNumber(char character) { return glyphTable[static_cast<uint8_t>(character)]; }

// Style 3 alone is proportional. The narrow test knows lower-case letters only, so 'i' moves the
// pen 3 pixels but 'I' moves it 7.
int32_t characterAdvance(char character, int32_t style) {
    if (style != 3) return 10;
    return isNarrow(character) ? 3 : 7;
}

void drawText(const GameFont& font, Image& target, int32_t x, int32_t y, std::string_view text, int32_t style) {
    // The style also indexes the glyph images below, so anything outside 0-4 must leave here.
    if (style < 0 || style > 4) return;
    int32_t advance = style == 3 ? 7 : 10;
    // Ten style-0 characters on a 320-pixel target start at (320 - 100) / 2 = 110.
    if (x == -1) {
        // Narrow characters count at the full advance here, so style-3 lines with them sit
        // slightly left of centre; the menus were laid out with that look.
        x = roundHalfEven((static_cast<double>(target.width) - static_cast<double>(text.size()) * advance) / 2.0);
    }
    uint8_t fallbackColour = style == 0 ? 255 : 22;
    for (char c : text) {
        int32_t glyph = glyphNumber(c);
        if (glyph >= 0) {
            const Image* image = font.glyph[glyph][style];
            // A glyph without an image in this style leaves a gap, since the pen still moves on
            // below.
            if (image != nullptr) {
                // The apostrophe shares the comma's glyph and is raised five pixels to sit at the
                // top of the line.
                int32_t top = c == '\'' ? y - 5 : y;
                putImage(target, *image, x, top, PutMode::Transparent);
            }
        } else {
            char one[1] = {c};
            drawText8x8(target, x, y + 2, std::string_view(one, 1), fallbackColour);
        }
        x += characterAdvance(c, style);
    }
}

void drawTextLine(GameFont& font, Image& target, int32_t x, std::string_view text) {
    // Empty text draws nothing but still moves lineY, which makes a blank line.
    if (!text.empty()) drawText(font, target, x, font.lineY, text, 3);
    font.lineY += target.height > 240 ? 16 : 9;
}

void drawOutlinedText(Image& target, int32_t x, int32_t y, std::string_view text, uint8_t colour) {
    if (x == -1) {
        x = roundHalfEven((static_cast<double>(target.width) - 8.0 * static_cast<double>(text.size())) / 2.0);
    }
    // The eight neighbouring positions are drawn first and the coloured text last, so that the
    // outline never covers the letters.
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            drawText8x8(target, x + dx, y + dy, text, 255);
        }
    }
    drawText8x8(target, x, y, text, colour);
}
