// The 80x25 colour text console (code page 437). Rows and columns count from 1.
#pragma once
#include <cstdint>
#include <string_view>

// Blanks every cell in the current colours and puts the cursor at row 1, column 1.
void consoleClear();
// Foreground and background 0-15; -1 leaves that one unchanged.
void consoleSetColour(int32_t foreground, int32_t background);
// Moves the cursor; positions off the screen are kept to its edge.
void consoleGotoRowCol(int32_t row, int32_t column);
// Prints at the cursor in the current colours, wrapping after column 80 and scrolling after
// row 25; newline moves to the start of the next row.
void consolePrint(std::string_view text, bool newline);
