// Bitmap text: 51 glyphs in five styles, with the 8x8 fallback.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "platform/graphics.h"
#include "render/game_font.h"

// Glyph number 0-50 of a character, or -1 when the font has none (drawn in 8x8 text).
int32_t glyphNumber(char character);
// Pixels the pen moves after this character in this style.
int32_t characterAdvance(char character, int32_t style);

// x = -1 centres the line on the target; y is the top of the glyphs.
void drawText(const GameFont& font, Image& target, int32_t x, int32_t y, std::string_view text, int32_t style);
// A paragraph line in style 3 at (x, lineY); then lineY moves down 16 (tall screens) or 9.
void drawTextLine(GameFont& font, Image& target, int32_t x, std::string_view text);
// 8x8 text outlined in black; x = -1 centres it.
void drawOutlinedText(Image& target, int32_t x, int32_t y, std::string_view text, uint8_t colour);
// Style-0 text in a white bubble with a tail at its lower left; x = -1 centres the bubble.
void drawSpeechBubble(const GameFont& font, Image& target, std::string_view text, int32_t x, int32_t y);
