// Bitmap text: 51 glyphs in five styles, with the 8x8 fallback.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "platform/graphics.h"

struct GameFont {
    std::array<std::array<Image*, 5>, 51> glyph{}; // glyph[number][style]
    int32_t lineY = 0;
};

extern GameFont gameFont;

// x = -1 centres the line on the screen; y is the top of the glyphs.
void drawText(GameFont& font, int32_t x, int32_t y, std::string_view text, int32_t style);
void drawTextLine(GameFont& font, int32_t x, std::string_view text);
void drawOutlinedText(GameFont& font, int32_t x, int32_t y, std::string_view text, uint8_t colour);
void drawSpeechBubble(std::string_view text, int32_t x, int32_t y);
