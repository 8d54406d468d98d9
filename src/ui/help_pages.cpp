// The help pages: default keys, how to play, tips, the city layout and the credits.
#include "ui/help_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "render/present.h"
#include "core/numeric.h"
#include "ui/controls.h"
#include "ui/help_pages_parts.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace {

constexpr int32_t x0 = 5;

// An empty cap or label leaves its part of the row blank, but the row still takes up a line on the
// page.
struct KeyRow {
    std::string_view cap; // in the key-cap style's glyphs
    std::string_view label;
};
// One row per action slot; the page always shows the keys the game ships with.
constexpr std::array<KeyRow, 19> defaultKeyRows{{
    {"+", "up/accelerate"},
    {"-", "down/brake"},
    {"<", "turn left"},
    {">", "turn right"},
    {".", "select"},
    {",", "exit/return"},
    {"S", "ignition/starter"},
    {"R", "reverse"},
    {"W", "windshield wipers"},
    {":/", "pull handbrake"},
    {"Z", "minimap zoom"},
    {"!", "toggle map view"},
    {"h", "gps find home"},
    {"@$", "smooth movement"},
    {"?2", "grab screenshot"},
    {"?3", "show game stats"},
    {"?4", "low detail on/off"},
    {"", ""},
    {"", ""},
}};

// The pen of a page: the font with its line cursor and the page it writes on.
struct Pen {
    // Both members are references, so a Pen passed by value still moves the one shared line
    // cursor.
    GameFont& font;
    Image& page;
};

void drawLines(Pen pen, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) drawTextLine(pen.font, pen.page, x0, line);
}

void drawDefaultKeys(Pen pen, const HelpMargins& margins) {
    drawTitle(pen.font, pen.page, "default keys");
    int32_t x = x0;
    for (int32_t slot = 1; slot <= 19; ++slot) {
        // The first nine slots fill the left column. Slot 10 moves to the middle of the page, x =
        // 160 on a 320-wide one, and sets the cursor back to the top line.
        if (slot == 10) {
            x = roundHalfEven(pen.page.width / 2.0);
            pen.font.lineY = margins.firstLine;
        }
        const KeyRow& row = defaultKeyRows[static_cast<size_t>(slot - 1)];
        // The cap goes first because drawTextLine moves the cursor on; drawn afterwards, it would
        // land beside the next row.
        if (!row.cap.empty()) drawText(pen.font, pen.page, x, pen.font.lineY, row.cap, 4);
        // The four leading spaces leave room for the cap drawn at the same x.
        drawTextLine(pen.font, pen.page, x, row.label.empty() ? std::string() : "    " + std::string(row.label));
    }
}

void drawHowToPlay(Pen pen) {
    drawTitle(pen.font, pen.page, "how to play");
    drawLines(pen,
              {"to pick up a passenger, you must park your car",
               "inside the flashing squares on the road.",
               "the arrow on the top of the screen will point",
               "you to the nearest pickup spot, or you can",
               "drive around until you find one.",
               "",
               "once you load a passenger, follow the arrow",
               "until their destination. the longer the trip,",
               "the more money/points you earn.",
               "",
               "each fare starts you off with a 5 star rating.",
               "driving recklessly will cost you a star.",
               "each star you keep is worth a 5 second bonus.",
               "",
               "the game ends once you have no time/fuel left.",
               "the car may be repaired and refueled in the"});
    // Drawn at the cursor before its line is written, so that it falls into the gap between the
    // brackets. The offset of 142 fits the words in front of the gap; change the wording and it
    // must change too.
    drawText(pen.font, pen.page, x0 + 142, pen.font.lineY, "h", 4);
    drawLines(pen, {"garage - press the (  ) key and drive inside."});
}

void drawTipsAndTricks(Pen pen) {
    drawTitle(pen.font, pen.page, "tips and tricks");
    // The exit key's cap fills the gap in the first line below, so it is drawn while the cursor is
    // still on that line. Its offset of 264 depends on that line's text.
    drawText(pen.font, pen.page, x0 + 264, pen.font.lineY, ",", 4);
    drawLines(pen,
              {"if you run out of fuel, you can press (  ) to",
               "get towed back to the garage. it will cost",
               "you $100, so keep an eye on the dashboard.",
               "you can also soft lock your career if there",
               "is no money left to buy fuel.",
               "",
               "short trips don't pay the big bucks but may",
               "be good for extra time and stars!",
               "",
               "if you overheat the engine, just wait until",
               "it cools down and press the starter key.",
               "upgrade your radiator to have better cooling.",
               "",
               "if you get complaints for driving too fast,",
               "hold left shift to feather your throttle.",
               "or just ignore the passengers at your will!"});
}

void drawNavigating(Pen pen, const GameContext& context) {
    drawTitle(pen.font, pen.page, "navigating the city");
    drawLines(pen, {"check your map to find the best roads. they", "are random, but always follow this layout:"});
    // Without a diagram the page still works: the blank lines below are written either way, so the
    // text after them stays in place.
    if (context.roadLayoutDiagram != nullptr)
        putImage(pen.page,
                 *context.roadLayoutDiagram,
                 (pen.page.width - 105) / 2.0,
                 pen.font.lineY + 4,
                 PutMode::Transparent);
    // The image does not move the cursor, so seven empty lines carry it past the diagram.
    for (int32_t i = 0; i < 7; ++i) drawTextLine(pen.font, pen.page, x0, "");
    drawLines(pen,
              {"the arrow doesn't always point to the fastest",
               "path. taking the highway might be better to",
               "traverse long sections of the map!",
               "",
               "some buildings offer shortcuts, but they might",
               "be tricky to navigate at first.",
               "",
               "weather makes the roads slippery, so watch out!"});
}

void drawCredits(Pen pen, const GameContext& context) {
    drawTitle(pen.font, pen.page, "credits");
    // Without a logo this stays at the cursor's present height, so the loop further down has
    // little or nothing to skip.
    int32_t logoBottom = pen.font.lineY;
    if (context.titleLogo != nullptr) {
        drawScaledImage(pen.page, *context.titleLogo, -1, -1);
        // The step divides the logo's height: 2 halves it on pages under 640 wide, 1 keeps it, and
        // 0.5 doubles it from 1280 up. A logo 120 high on a 320 x 200 page becomes 60 high and,
        // centred, ends at (200 - 60) / 2 + 60 = 130.
        double step = pen.page.width < 640 ? 2.0 : pen.page.width < 1280 ? 1.0 : 0.5;
        int32_t logoHeight = roundHalfEven(context.titleLogo->height / step);
        logoBottom = (pen.page.height - logoHeight) / 2 + logoHeight;
    }
    drawLines(pen, {"cabrolix: a night shift in a city that", "never stays the same. thanks for driving!"});
    // The rest of the credits sit below the logo, whichever screen it is drawn on.
    while (pen.font.lineY < logoBottom + 4) drawTextLine(pen.font, pen.page, x0, "");
    drawLines(pen,
              {"design, code and city plans: the crew",
               "art, fonts and dashboard: the art desk",
               "fm effects and music: the sound desk",
               "tested by every cab that ran a red light."});
}

} // namespace

// The margin v centres a 200-line layout on screens up to 240 high and a 400-line one on taller
// screens. A height of 240 gives v = 20 and a first line at 25; 480 gives 40 and 45. Exactly 200
// is a case of its own, with no margin and the first line at 26.
HelpMargins helpMargins(int32_t screenHeight) {
    HelpMargins margins;
    if (screenHeight == 200) {
        margins.v = 0;
        margins.firstLine = 26;
    } else if (screenHeight <= 240) {
        margins.v = roundHalfEven((screenHeight - 200) / 2.0);
        margins.firstLine = margins.v + 5;
    } else {
        margins.v = roundHalfEven((screenHeight - 400) / 2.0);
        margins.firstLine = margins.v + 5;
    }
    return margins;
}

// Redraws the whole page, backdrop first, so nothing of the previous page shows through when a
// backdrop is present. It draws into the frame without presenting it; that is left to the caller.
void drawHelpPage(Ui& ui, int32_t page) {
    Image& frame = frameOf(ui);
    const GameContext& context = ui.art;
    if (context.menuBackdrop != nullptr) putImage(frame, *context.menuBackdrop, 0, 0, PutMode::Solid);
    tintScreen(frame, context, 1);
    HelpMargins margins = helpMargins(frame.height);
    // The font and its cursor belong to the Ui and keep the position of the last text drawn, so
    // each page has to start by resetting it.
    ui.font.lineY = margins.firstLine;
    const Pen pen{ui.font, frame};
    switch (page) {
    case 1: drawDefaultKeys(pen, margins); break;
    case 2: drawHowToPlay(pen); break;
    case 3: drawTipsAndTricks(pen); break;
    case 4: drawNavigating(pen, context); break;
    // Page 5 and any number without a case of its own show the credits.
    default: drawCredits(pen, context); break;
    }
    // Uses the same margin as the top: at a height of 480 the footer sits at 480 - 40 - 15 = 425.
    int32_t footer = frame.height - margins.v - 15;
    const GameFont& font = ui.font;
    drawText(font, frame, x0, footer, "page " + std::to_string(page) + " of " + std::to_string(helpPageCount), 3);
    // The caps for select and exit, the two actions runHelpPages waits for. They are placed from
    // the right edge, so they keep their distance from it at any width.
    drawText(font, frame, frame.width - 100, footer, ".", 4);
    drawText(font, frame, frame.width - 85, footer, "next", 3);
    drawText(font, frame, frame.width - 50, footer, ",", 4);
    drawText(font, frame, frame.width - 35, footer, "exit", 3);
}

void runHelpPages(Ui& ui, int32_t firstPage) {
    Image& frame = frameOf(ui);
    // A first page out of range opens page 1 instead.
    int32_t page = firstPage >= 1 && firstPage <= helpPageCount ? firstPage : 1;
    // Prepares the tinted backdrop without page text for the opening transition; the loop then
    // draws the first page over it.
    if (ui.art.menuBackdrop != nullptr) putImage(frame, *ui.art.menuBackdrop, 0, 0, PutMode::Solid);
    tintScreen(frame, ui.art, 1);
    screenTransition(ui, Reveal);
    for (;;) {
        drawHelpPage(ui, page);
        presentFrame(ui.screen);
        // Exit leaves the loop. If Select and Exit are released in the same poll, Select wins and
        // the next page opens.
        if (!waitSelectOrExit(ui)) break;
        // Pages count from 1, so the remainder is taken before adding: with five pages, 4 leads to
        // 5 and 5 back to 1.
        page = page % helpPageCount + 1;
    }
    screenTransition(ui, Cover);
}
