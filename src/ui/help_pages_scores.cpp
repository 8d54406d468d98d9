// The high-score screen: the table typed out one character per pass over the scrolling tiles.
#include <cstdio>

#include "platform/input.h"
#include "render/present.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/help_pages.h"
#include "ui/help_pages_parts.h"
#include "ui/menu.h"
#include "ui/text.h"

// Types the score table out over a moving backdrop, one more character per pass. The loop raises a
// character budget, k, and the table drawing spends it on the lines from top to bottom, so every
// frame is rebuilt from the settings and k alone. A pass lasts at least a thirtieth of a second,
// which limits the typing speed.
std::string highScoreLine(const HighScoreEntry& entry) {
    char score[16];
    std::snprintf(score, sizeof score, "%04d", static_cast<int>(entry.score));
    return std::string(highScoreDate(entry)) + "....." + score;
}

void drawHighScoreTable(const GameFont& font, Image& target, const Settings& record, int32_t k) {
    int32_t step = target.height >= 480 ? 22 : 11;
    // The eight lines are centred as one block: at height 480 they take 176 rows from y 152, at
    // height 200 they take 88 rows from y 56.
    int32_t y = roundHalfEven((target.height - 8 * step) / 2.0);
    int32_t n = 0;
    for (const HighScoreEntry& entry : record.highScores) {
        std::string line = highScoreLine(entry);
        size_t taken = 0;
        // n carries on from line to line, so a line gets its first character only when those above
        // are complete.
        while (taken < line.size() && n <= k) {
            ++taken;
            ++n;
        }
        drawText(font, target, -1, y, std::string_view(line).substr(0, taken), 1);
        y += step;
    }
}

void runHighScoreScreen(Ui& ui, const Settings& settings) {
    Image& frame = frameOf(ui);
    drawScrollingBackdrop(frame, ui.art, ui.frameCounter);
    drawTitle(ui.font, frame, "high scores");
    screenTransition(ui, Reveal);
    int32_t k = 0;
    for (;;) {
        double passStart = clockSeconds(ui.clock);
        drawScrollingBackdrop(frame, ui.art, ui.frameCounter);
        drawTitle(ui.font, frame, "high scores");
        drawHighScoreTable(ui.font, frame, settings, k);
        if (k < 1000000) ++k; // long past the whole table; keeps the count from overflowing
        pollControls(ui);
        // Noted before presenting, so the last frame is still shown ahead of the closing dissolve.
        bool leave = wasReleased(ui.keys, Exit) || wasReleased(ui.keys, Select);
        presentFrame(ui.screen);
        updateSound(ui.sound);
        fpsTick(ui.fps, ui.clock);
        while (clockSeconds(ui.clock) - passStart < 1.0 / 30.0) sleepMs(0);
        if (leave) break;
    }
    screenTransition(ui, Cover);
}
