// The text console echoed to a terminal with ANSI colours.
#include "platform/console_echo.h"

#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "platform/devices/text_console.h"

namespace {

// Text-mode colour numbers run blue-green-red; the terminal's run red-green-blue.
constexpr int ansiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Covers the shades, double-line frames and blocks of code page 437; an empty result tells the
// caller to fall back to ASCII or '?'.
std::string_view utf8Of(uint8_t character) {
    switch (character) {
    case 176: return "\u2591";
    case 177: return "\u2592";
    case 178: return "\u2593";
    case 186: return "\u2551";
    case 187: return "\u2557";
    case 188: return "\u255D";
    case 200: return "\u255A";
    case 201: return "\u2554";
    case 205: return "\u2550";
    case 219: return "\u2588";
    case 220: return "\u2584";
    case 221: return "\u258C";
    case 222: return "\u2590";
    case 223: return "\u2580";
    default: break;
    }
    return {};
}

// Bit 8 selects the terminal's bright range and the low three bits go through ansiOrder:
// foreground 12 on background 1 gives 91 and 44.
std::string colourEscape(const ConsoleCell& cell) {
    int foreground = (cell.foreground & 8 ? 90 : 30) + ansiOrder[cell.foreground & 7];
    int background = (cell.background & 8 ? 100 : 40) + ansiOrder[cell.background & 7];
    return "\x1b[" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

// The foreground doesn't matter for a space, but a coloured background is visible, so such a cell
// counts as content.
bool blankCell(const ConsoleCell& cell) { return cell.character == ' ' && cell.background == 0; }

} // namespace

std::string consoleAnsiText() {
    // Stays 0 on a wholly blank console, which makes the result empty.
    int32_t lastRow = 0;
    for (int32_t row = 1; row <= kConsoleRows; ++row)
        for (int32_t column = 1; column <= kConsoleColumns; ++column)
            if (!blankCell(consoleCell(row, column))) lastRow = row;
    std::string text;
    for (int32_t row = 1; row <= lastRow; ++row) {
        // A blank row above the last used one keeps 0 here and still yields its line end, so the
        // rows below hold their place.
        int32_t lastColumn = 0;
        for (int32_t column = 1; column <= kConsoleColumns; ++column)
            if (!blankCell(consoleCell(row, column))) lastColumn = column;
        // Starts empty in each row because the row before ended with a reset; the first cell must
        // set its colours again.
        std::string previous;
        for (int32_t column = 1; column <= lastColumn; ++column) {
            ConsoleCell cell = consoleCell(row, column);
            std::string escape = colourEscape(cell);
            // Only a change of colour writes an escape, so a run of like cells shares one.
            if (escape != previous) text += escape;
            previous = escape;
            std::string_view drawn = utf8Of(cell.character);
            if (!drawn.empty()) text += drawn;
            else text += cell.character >= 32 && cell.character < 127 ? static_cast<char>(cell.character) : '?';
        }
        // The reset comes before the newline so that a background colour doesn't spill into the
        // rest of the terminal line.
        text += "\x1b[0m\n";
    }
    return text;
}

void echoConsoleToTerminal() {
    // Output sent to a file or a pipe gets no escape codes.
    if (isatty(STDOUT_FILENO) == 0) return;
    std::string text = consoleAnsiText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
