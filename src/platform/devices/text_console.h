// The 80x25 colour text console buffer behind console.h: one character and two colours a cell.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t kConsoleColumns = 80;
constexpr int32_t kConsoleRows = 25;

struct ConsoleCell {
    uint8_t character = ' ';
    uint8_t foreground = 7;
    uint8_t background = 0;
};

// The cell at row, column (both from 1); out-of-range positions give a blank cell.
ConsoleCell consoleCell(int32_t row, int32_t column);
// The characters of one row (from 1), trailing blanks kept.
std::string consoleRowText(int32_t row);
// Where the next character goes, both from 1.
int32_t consoleCursorRow();
int32_t consoleCursorColumn();
// Grows by one on every change, so presenters redraw only when needed.
uint64_t consoleGeneration();
// Power-on state: blank cells in grey on black, cursor at 1,1.
void resetConsole();
// The 16 text-mode colours as 0xRRGGBB.
uint32_t consoleColourRgb(int32_t colour);
