// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "ui/text.h"

GameFont gameFont;

void drawText(GameFont&, int32_t, int32_t, std::string_view, int32_t) {}
void drawTextLine(GameFont&, int32_t, std::string_view) {}
void drawOutlinedText(GameFont&, int32_t, int32_t, std::string_view, uint8_t) {}
void drawSpeechBubble(std::string_view, int32_t, int32_t) {}
