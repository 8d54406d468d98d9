/*
 * Keeps the text screen as one static grid of cells with a cursor and current colours. Printing
 * stores cells at the cursor and wraps or scrolls as it goes; clearing, printing and resetting
 * then raise the generation and notify the backend. Moving the cursor or choosing colours alters
 * no cell, so neither does that.
 */
#include "platform/devices/text_console.h"

#include <algorithm>
#include <array>

#include "platform/console.h"
#include "platform/devices/backend.h"

namespace {

// row stays within 1 to 25 and column within 1 to 80; cellAt relies on this, as it checks nothing.
struct Console {
    std::array<ConsoleCell, kConsoleColumns * kConsoleRows> cells{};
    int32_t row = 1;
    int32_t column = 1;
    uint8_t foreground = 7;
    uint8_t background = 0;
    uint64_t generation = 0;
};

Console& console() {
    static Console screen;
    return screen;
}

// Turns a position counted from 1 into an index: row 2, column 3 is 80 + 2 = 82.
ConsoleCell& cellAt(Console& screen, int32_t row, int32_t column) {
    return screen.cells[static_cast<size_t>((row - 1) * kConsoleColumns + (column - 1))];
}

void changed(Console& screen) {
    ++screen.generation;
    backendPageTouched();
}

ConsoleCell blankCell(const Console& screen) { return {' ', screen.foreground, screen.background}; }

// Moves rows 2 to 25 up by one and blanks the last in the current colours. The forward copy is
// right for this overlap because the destination starts before the source.
void scrollUp(Console& screen) {
    std::copy(screen.cells.begin() + kConsoleColumns, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - kConsoleColumns, screen.cells.end(), blankCell(screen));
}

void newLine(Console& screen) {
    screen.column = 1;
    if (screen.row == kConsoleRows) {
        scrollUp(screen);
    } else {
        ++screen.row;
    }
}

} // namespace

void consoleClear() {
    Console& screen = console();
    screen.cells.fill(blankCell(screen));
    screen.row = 1;
    screen.column = 1;
    changed(screen);
}

// A negative value keeps that colour as it is, and others are cut to four bits, so 17 becomes 1.
// Cells already on screen keep their colours.
void consoleSetColour(int32_t foreground, int32_t background) {
    Console& screen = console();
    if (foreground >= 0) screen.foreground = static_cast<uint8_t>(foreground & 15);
    if (background >= 0) screen.background = static_cast<uint8_t>(background & 15);
}

void consoleGotoRowCol(int32_t row, int32_t column) {
    Console& screen = console();
    screen.row = std::clamp(row, 1, kConsoleRows);
    screen.column = std::clamp(column, 1, kConsoleColumns);
}

void consolePrint(std::string_view text, bool newline) {
    Console& screen = console();
    for (char raw : text) {
        // char may be signed; the cast keeps codes above 127 as 128 to 255.
        auto character = static_cast<uint8_t>(raw);
        if (character == '\n') {
            newLine(screen);
            continue;
        }
        if (character == '\r') {
            screen.column = 1;
            continue;
        }
        cellAt(screen, screen.row, screen.column) = {character, screen.foreground, screen.background};
        // Like the BIOS teletype: writing the last column moves on to the next row at once.
        if (screen.column == kConsoleColumns) {
            newLine(screen);
        } else {
            ++screen.column;
        }
    }
    // Text that has just filled column 80 has already moved down, so printing 80 characters from
    // column 1 with newline set leaves an empty row below them.
    if (newline) newLine(screen);
    changed(screen);
}

ConsoleCell consoleCell(int32_t row, int32_t column) {
    if (row < 1 || row > kConsoleRows || column < 1 || column > kConsoleColumns) return {};
    return cellAt(console(), row, column);
}

// A row outside 1 to 25 gives 80 spaces, because consoleCell returns a default cell there.
std::string consoleRowText(int32_t row) {
    std::string text;
    for (int32_t column = 1; column <= kConsoleColumns; ++column) {
        text.push_back(static_cast<char>(consoleCell(row, column).character));
    }
    return text;
}

int32_t consoleCursorRow() { return console().row; }
int32_t consoleCursorColumn() { return console().column; }
uint64_t consoleGeneration() { return console().generation; }

void resetConsole() {
    Console& screen = console();
    screen.foreground = 7;
    screen.background = 0;
    // Default cells, unlike consoleClear, which blanks in the current colours. The generation is
    // not set back, so a presenter comparing it still sees a change.
    screen.cells.fill(ConsoleCell{});
    screen.row = 1;
    screen.column = 1;
    changed(screen);
}

uint32_t consoleColourRgb(int32_t colour) {
    // The text-mode colours, with brown in place of dark yellow.
    static constexpr std::array<uint32_t, 16> kColours{0x000000,
                                                       0x0000AA,
                                                       0x00AA00,
                                                       0x00AAAA,
                                                       0xAA0000,
                                                       0xAA00AA,
                                                       0xAA5500,
                                                       0xAAAAAA,
                                                       0x555555,
                                                       0x5555FF,
                                                       0x55FF55,
                                                       0x55FFFF,
                                                       0xFF5555,
                                                       0xFF55FF,
                                                       0xFFFF55,
                                                       0xFFFFFF};
    return kColours[static_cast<size_t>(colour & 15)];
}
