// The 80x25 colour text console (code page 437). Rows and columns count from 1.
#pragma once
#include <cstdint>
#include <string_view>

void consoleClear();
// Foreground and background 0-15; -1 leaves that one unchanged.
void consoleSetColour(int32_t foreground, int32_t background);
void consoleGotoRowCol(int32_t row, int32_t column);
// Prints at the cursor in the current colours; newline moves to the start of the next row.
void consolePrint(std::string_view text, bool newline);
