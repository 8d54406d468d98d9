// The menu widget: a darkened box of centred items with a pulsing frame on the selection.
#include "ui/menu.h"

#include <cstdlib>

#include "platform/graphics.h"
#include "render/colour_tables.h"
#include "render/game_context.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/numeric.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu_sound.h"
#include "ui/text.h"

namespace {

// Builds a list of items, paints it once as a darkened box and then lets the player move a pulsing
// frame over it. Items are added after a reset, the layout records the top row and width in the
// menu, and the run loop relies on both to place its frames. Item numbers start at 1 while the
// array starts at 0, hence the i - 1 in the indexing.
constexpr int32_t itemHeight = 18;
constexpr int32_t boxWidth = 150;

// Half brightness: level 8 of 16 in the fade-to-black plane of the shade table.
uint8_t halfShade(const GameContext& art, uint8_t colour) {
    const std::vector<uint8_t>& table = art.shadeTable;
    size_t index = static_cast<size_t>(shadeIndex(1, colour, 8));
    // A table too short for the index leaves the colour as it was instead of reading past the end.
    return index < table.size() ? table[index] : colour;
}

} // namespace

void menuReset(Menu& menu) {
    menu.count = 0;
    menu.selected = 1;
}

// An item past the tenth is dropped silently, so the count never outgrows the array.
void menuAdd(Menu& menu, std::string_view text) {
    if (menu.count >= 10) return;
    menu.items[static_cast<size_t>(menu.count)] = text;
    ++menu.count;
}

// Darkens the pixels already in the frame, so the background must be drawn first, and a second
// call over the same picture would darken it again. With y at -1, five items on a 480-row frame
// start at (480 - 90) / 2 = 195.
int32_t menuLayout(Menu& menu, Ui& ui, int32_t y, int32_t style) {
    Image& frame = frameOf(ui);
    if (y == -1) y = roundHalfEven((frame.height - itemHeight * menu.count) / 2.0);
    menu.top = y;
    menu.width = boxWidth;
    int32_t x = roundHalfEven((frame.width - boxWidth) / 2.0);
    for (int32_t row = y; row <= y + itemHeight * menu.count; ++row) {
        if (row < 0 || row >= frame.height) continue;
        uint8_t* line = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
        for (int32_t column = x; column <= x + boxWidth; ++column) {
            if (column < 0 || column >= frame.width) continue;
            line[column] = halfShade(ui.art, line[column]);
        }
    }
    drawBox(frame, x - 1, y - 1, x + boxWidth + 1, y + itemHeight * menu.count + 1, 2);
    for (int32_t i = 1; i <= menu.count; ++i)
        drawText(
            ui.font, frame, -1, y + 5 + itemHeight * (i - 1), menu.items[static_cast<size_t>(i - 1)].view(), style);
    return menu.count;
}

// Handles at most one key action per pass and redraws only the item frames; the texts and the dark
// box stay as the layout left them.
int32_t menuRun(Menu& menu, Ui& ui) {
    for (;;) {
        pollControls(ui);
        if (wasReleased(ui.keys, Accelerate)) {
            if (--menu.selected < 1) menu.selected = menu.count;
            startMenuBlip(ui.sound);
        } else if (wasReleased(ui.keys, Brake)) {
            if (++menu.selected > menu.count) menu.selected = 1;
            startMenuBlip(ui.sound);
        } else if (wasReleased(ui.keys, Exit)) {
            menu.selected = menu.count; // the last item is always the way back
            return menu.count;
        } else if (wasReleased(ui.keys, Select)) {
            return menu.selected;
        }
        Image& frame = frameOf(ui);
        int32_t x = roundHalfEven((frame.width - menu.width) / 2.0);
        // The remainder runs from 0 to 21, so the colour falls from 95 to 84 and climbs back to 94
        // before it repeats.
        uint64_t pulse = ui.frameCounter % 22;
        uint8_t pulseColour = static_cast<uint8_t>(84 + std::abs(static_cast<int32_t>(pulse) - 11));
        for (int32_t i = 1; i <= menu.count; ++i) {
            int32_t r = menu.top + itemHeight * (i - 1);
            // Every item is framed on each pass, because colour 255 has to wipe the pulsing frame
            // off the item just left.
            drawBox(frame, x + 2, r + 2, x + menu.width - 2, r + 16, i == menu.selected ? pulseColour : 255);
        }
        ++ui.frameCounter;
        waitRetrace();
        presentFrame(ui.screen);
        updateSound(ui.sound);
        // Comes after the sound update, since the request is lowered only once the note has
        // started.
        endMenuBlip(ui.sound);
    }
}
