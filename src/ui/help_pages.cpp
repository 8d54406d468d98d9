// The help pages: default keys, how to play, tips, the city layout and the credits.
#include "ui/help_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/numeric.h"
#include "ui/controls.h"
#include "ui/help_pages_parts.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace {

// Draws the five help pages and lets the player step through them. runHelpPages keeps the page
// number, has drawHelpPage build the whole page in the back buffer, presents it and then waits for
// a key. The page functions share gameFont.lineY as their text cursor: drawHelpPage sets it from
// helpMargins, and each drawTextLine moves it down. Anything placed beside a text line therefore
// has to be drawn before that line.
constexpr int32_t x0 = 5;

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

void drawLines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) drawTextLine(gameFont, x0, line);
}

void drawDefaultKeys(const HelpMargins& margins) {
    drawTitle("default keys");
    int32_t x = x0;
    for (int32_t slot = 1; slot <= 19; ++slot) {
        // Slots 1 to 9 fill the left column. Slot 10 opens the right one at half the screen width,
        // 160 on a 320-pixel screen, and takes the cursor back to the top.
        if (slot == 10) {
            x = roundHalfEven(screen.width / 2.0);
            gameFont.lineY = margins.firstLine;
        }
        const KeyRow& row = defaultKeyRows[static_cast<size_t>(slot - 1)];
        // The cap goes first, while lineY still points at this row; the four spaces before the
        // label leave room for it. The two spare rows have neither and come out as blank lines.
        if (!row.cap.empty()) drawText(gameFont, x, gameFont.lineY, row.cap, 4);
        drawTextLine(gameFont, x, row.label.empty() ? std::string() : "    " + std::string(row.label));
    }
}

void drawHowToPlay() {
    drawTitle("how to play");
    drawLines({"to pick up a passenger, you must park your car",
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
    // Fills the gap between the brackets of the next line with the key cap of "gps find home". The
    // offset of 142 pixels belongs to that wording, so a change to the text before the brackets
    // needs a new offset.
    drawText(gameFont, x0 + 142, gameFont.lineY, "h", 4);
    drawLines({"garage - press the (  ) key and drive inside."});
}

void drawTipsAndTricks() {
    drawTitle("tips and tricks");
    // The exit key's cap, placed in the brackets of the first line below; 264 depends on the words
    // in front of them.
    drawText(gameFont, x0 + 264, gameFont.lineY, ",", 4);
    drawLines({"if you run out of fuel, you can press (  ) to",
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

void drawNavigating(GameContext& context) {
    drawTitle("navigating the city");
    drawLines({"check your map to find the best roads. they", "are random, but always follow this layout:"});
    // The diagram is optional. It is placed by pixel position and does not move the text cursor.
    if (context.roadLayoutDiagram != nullptr)
        putImage(*screen.backBuffer,
                 *context.roadLayoutDiagram,
                 (screen.width - 105) / 2.0,
                 gameFont.lineY + 4,
                 PutMode::Transparent);
    // Seven blank lines step over the diagram's place. They are written without a diagram too, so
    // the text below keeps its position.
    for (int32_t i = 0; i < 7; ++i) drawTextLine(gameFont, x0, "");
    drawLines({"the arrow doesn't always point to the fastest",
               "path. taking the highway might be better to",
               "traverse long sections of the map!",
               "",
               "some buildings offer shortcuts, but they might",
               "be tricky to navigate at first.",
               "",
               "weather makes the roads slippery, so watch out!"});
}

void drawCredits(GameContext& context) {
    drawTitle("credits");
    // Without a logo this is simply the top of the text, and the filler loop below has only four
    // pixels to clear.
    int32_t logoBottom = gameFont.lineY;
    if (context.titleLogo != nullptr) {
        drawScaledImage(*context.titleLogo, -1, -1);
        // Source pixels per screen pixel: 2 halves the logo on narrow screens, 0.5 doubles it from
        // 1280 up. A logo 200 high on a 320 x 200 screen counts as 100, so its bottom edge is at
        // 50 + 100 = 150.
        double step = screen.width < 640 ? 2.0 : screen.width < 1280 ? 1.0 : 0.5;
        int32_t logoHeight = roundHalfEven(context.titleLogo->height / step);
        logoBottom = (screen.height - logoHeight) / 2 + logoHeight;
    }
    drawLines({"cabrolix: a night shift in a city that", "never stays the same. thanks for driving!"});
    // The rest of the credits sit below the logo, whichever screen it is drawn on.
    while (gameFont.lineY < logoBottom + 4) drawTextLine(gameFont, x0, "");
    drawLines({"design, code and city plans: the crew",
               "art, fonts and dashboard: the art desk",
               "fm effects and music: the sound desk",
               "tested by every cab that ran a red light."});
}

} // namespace

HelpMargins helpMargins(int32_t screenHeight) {
    HelpMargins margins;
    // This height has no spare band, and its first line has a fixed position of its own.
    if (screenHeight == 200) {
        margins.v = 0;
        margins.firstLine = 26;
    } else if (screenHeight <= 240) {
        // Centres a page 200 high: a screen of 240 gives a band of 20 and a first line at 25.
        margins.v = roundHalfEven((screenHeight - 200) / 2.0);
        margins.firstLine = margins.v + 5;
    } else {
        // Taller screens centre a page 400 high: 480 gives a band of 40 and a first line at 45.
        margins.v = roundHalfEven((screenHeight - 400) / 2.0);
        margins.firstLine = margins.v + 5;
    }
    return margins;
}

void drawHelpPage(GameContext& context, int32_t page) {
    if (context.menuBackdrop != nullptr) putImage(*screen.backBuffer, *context.menuBackdrop, 0, 0, PutMode::Solid);
    // Tinting comes after the backdrop and before the text, so the letters keep their full
    // colours.
    tintScreen(1);
    HelpMargins margins = helpMargins(screen.height);
    gameFont.lineY = margins.firstLine;
    switch (page) {
    case 1: drawDefaultKeys(margins); break;
    case 2: drawHowToPlay(); break;
    case 3: drawTipsAndTricks(); break;
    case 4: drawNavigating(context); break;
    // Page 5 lands here, as does any number without a case of its own.
    default: drawCredits(context); break;
    }
    // The footer keeps clear of the lower band: height 240 with a band of 20 puts it at 205.
    int32_t footer = screen.height - margins.v - 15;
    drawText(gameFont, x0, footer, "page " + std::to_string(page) + " of " + std::to_string(helpPageCount), 3);
    // The caps "." and "," stand for select and exit, the two keys waitSelectOrExit listens for.
    // Their places are counted from the right edge, so they follow the screen width.
    drawText(gameFont, screen.width - 100, footer, ".", 4);
    drawText(gameFont, screen.width - 85, footer, "next", 3);
    drawText(gameFont, screen.width - 50, footer, ",", 4);
    drawText(gameFont, screen.width - 35, footer, "exit", 3);
}

void runHelpPages(GameContext& context, int32_t firstPage) {
    // A page number out of range opens the first page.
    int32_t page = firstPage >= 1 && firstPage <= helpPageCount ? firstPage : 1;
    if (context.menuBackdrop != nullptr) putImage(*screen.backBuffer, *context.menuBackdrop, 0, 0, PutMode::Solid);
    tintScreen(1);
    // The transition runs before any page text is drawn; the text comes with the first pass of the
    // loop.
    screenTransition(Reveal);
    for (;;) {
        drawHelpPage(context, page);
        presentFrame(screen);
        if (!waitSelectOrExit()) break;
        // Wraps round after the last page: 2 % 5 + 1 = 3, but 5 % 5 + 1 = 1.
        page = page % helpPageCount + 1;
    }
    screenTransition(Cover);
}
