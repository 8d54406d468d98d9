// The 80x25 text console: positions, colours, wrapping and scrolling.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/devices/console_font.h"
#include "platform/headless/headless.h"

namespace {

// Drives the text console through its public calls and reads the result back from the headless
// screen, cell by cell or as whole rows. The console's cells, cursor and colours outlive a single
// test, so the fixture resets the headless platform before each one. The glyph test at the end
// looks only at font bitmaps and does without the fixture.
class Console : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(Console, PrintsAtTheCursorInTheCurrentColours) {
    consoleSetColour(14, 1);
    consoleGotoRowCol(6, 20);
    consolePrint("\xC9", false);
    consoleSetColour(15, -1); // background left as it is
    consolePrint("ab", false);
    ConsoleCell corner = headless::cell(6, 20);
    EXPECT_EQ(corner.character, 201);
    EXPECT_EQ(corner.foreground, 14);
    EXPECT_EQ(corner.background, 1);
    // The corner piece took column 20, so "ab" fills 21 and 22 and leaves the cursor at 23.
    ConsoleCell b = headless::cell(6, 22);
    EXPECT_EQ(b.character, 'b');
    EXPECT_EQ(b.foreground, 15);
    EXPECT_EQ(b.background, 1);
    EXPECT_EQ(consoleCursorRow(), 6);
    EXPECT_EQ(consoleCursorColumn(), 23);
    // Here -1 stands for the foreground, which keeps its 15 while the background changes. The true
    // passed to the print ends the line, taking the cursor to column 1 of row 7.
    consoleSetColour(-1, 4);
    consolePrint("c", true);
    EXPECT_EQ(headless::cell(6, 23).foreground, 15);
    EXPECT_EQ(headless::cell(6, 23).background, 4);
    EXPECT_EQ(consoleCursorRow(), 7);
    EXPECT_EQ(consoleCursorColumn(), 1);
}

TEST_F(Console, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
    consolePrint("left over", false);
    consoleSetColour(7, 1);
    consoleClear();
    EXPECT_EQ(consoleCursorRow(), 1);
    EXPECT_EQ(consoleCursorColumn(), 1);
    // Samples the corners, the edge middles and the centre, so a clear that stops short of a side
    // is noticed.
    for (int32_t row : {1, 13, 25}) {
        for (int32_t column : {1, 40, 80}) {
            ConsoleCell cell = headless::cell(row, column);
            EXPECT_EQ(cell.character, ' ');
            EXPECT_EQ(cell.background, 1);
        }
    }
}

TEST_F(Console, WrapsAtColumn80AndScrollsAtRow25) {
    consoleGotoRowCol(3, 79);
    consolePrint("xyz", false);
    EXPECT_EQ(headless::cell(3, 79).character, 'x');
    EXPECT_EQ(headless::cell(3, 80).character, 'y');
    EXPECT_EQ(headless::cell(4, 1).character, 'z');

    consoleGotoRowCol(1, 1);
    consolePrint("top", false);
    consoleGotoRowCol(25, 1);
    consolePrint("bottom", true); // the line end scrolls everything up by one row
    EXPECT_EQ(headless::rowText(24).substr(0, 6), "bottom");
    EXPECT_EQ(headless::rowText(25), std::string(80, ' '));
    // The string counts from 0, so index 78 is column 79, where the 'x' was printed.
    EXPECT_EQ(headless::rowText(2)[78], 'x'); // was row 3
    // The cursor stays on the last row after scrolling, ready to print on the blank line.
    EXPECT_EQ(consoleCursorRow(), 25);
}

TEST_F(Console, PositionsOutsideTheScreenAreKeptInside) {
    consoleGotoRowCol(0, 200);
    EXPECT_EQ(consoleCursorRow(), 1);
    EXPECT_EQ(consoleCursorColumn(), 80);
    consoleGotoRowCol(99, -5);
    EXPECT_EQ(consoleCursorRow(), 25);
    EXPECT_EQ(consoleCursorColumn(), 1);
    // Reading a cell below the last row gives a blank.
    EXPECT_EQ(headless::cell(26, 1).character, ' ');
}

TEST(ConsoleGlyphs, StartUpAndExitScreenCharactersAreDrawn) {
    for (int32_t character : std::initializer_list<int32_t>{
             176, 177, 178, 186, 187, 188, 200, 201, 205, 219, 220, 221, 222, 223, 'A', '~'}) {
        const uint8_t* glyph = consoleGlyph(static_cast<uint8_t>(character));
        int32_t set = 0;
        // Combining the rows with OR leaves 0 only when the whole glyph is blank.
        for (int32_t row = 0; row < kConsoleGlyphHeight; ++row) set |= glyph[row];
        EXPECT_NE(set, 0) << character;
    }
    // Frame pieces join: the horizontal double line reaches both edges of its cell, and the
    // corner's lines reach the edges that lead on to its neighbours.
    const uint8_t* horizontal = consoleGlyph(205);
    const uint8_t* topLeft = consoleGlyph(201);
    const uint8_t* vertical = consoleGlyph(186);
    for (int32_t row = 0; row < kConsoleGlyphHeight; ++row) {
        // Only rows that belong to the double line are compared. Each must be set across all eight
        // pixels, and the corner must set bit 0, the edge facing its right-hand neighbour, in the
        // same row.
        if (horizontal[row] != 0) {
            EXPECT_EQ(horizontal[row], 0xFF);
            EXPECT_EQ(topLeft[row] & 0x01, 0x01) << row;
        }
    }
    // Row 15 is the bottom of the cell. The corner must have at least the pixels the vertical
    // piece has there, so the frame's side continues unbroken below it; further pixels would be
    // accepted.
    EXPECT_EQ(topLeft[15] & vertical[15], vertical[15]);
}

} // namespace
