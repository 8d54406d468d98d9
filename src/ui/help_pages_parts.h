// Pieces of the high-score screen and the help pages, drawn one at a time.
#pragma once
#include <cstdint>
#include <string>
#include "core/settings.h"
#include "platform/graphics.h"
#include "render/game_font.h"
#include "ui/ui.h"

constexpr int32_t helpPageCount = 5;

// Date, five full stops and the score with at least four digits.
std::string highScoreLine(const HighScoreEntry& entry);
// One frame of the typing table: the first k + 1 characters of the eight lines, each centred.
void drawHighScoreTable(const GameFont& font, Image& target, const Settings& record, int32_t k);

struct HelpMargins {
    int32_t v = 0;         // the band kept free above and below the page
    int32_t firstLine = 0; // y of the first text line
};
// Where the page sits on a screen of this height.
HelpMargins helpMargins(int32_t screenHeight);
// Draws the page (1 to 5) and its footer over the tinted backdrop.
void drawHelpPage(Ui& ui, int32_t page);
