// The farewell picture: a cab under the night clouds on a road with its lane marks.
#include "ui/system_screens_picture.h"

// Keeps the exit picture as rows of characters and turns one character at a time into a text
// colour number, which the exit screen uses as the background of two blanks.
const std::array<std::string_view, 18> exitPicture{{
    "                                        ",
    "    FFFF                      FFF    B  ",
    "   FFFFFFF                  FFFFFFF     ",
    "    FFFF                      FFF       ",
    "               0E0E0                    ",
    "               E0E0E                    ",
    "           EEEEEEEEEEEEE                ",
    "          EE3333E33333EEE               ",
    "        EEEE3333E33333EEEEEEEE          ",
    "   EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE       ",
    "   CEE0F0F0F0F0F0F0F0F0F0F0F0EEEE6      ",
    "   EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE       ",
    "   EEEE888EEEEEEEEEEEEEE888EEEEEE       ",
    "2222228070822222222222280708222222222222",
    "8888888888888888888888888888888888888888",
    "8888EEEE8888EEEE8888EEEE8888EEEE8888EEEE",
    "8888888888888888888888888888888888888888",
    "2222222222222222222222222222222222222222",
}};

// Neither index is checked, so callers must stay within rows 0-17 and cells 0-39.
int32_t exitPictureColour(int32_t row, int32_t cell) {
    char c = exitPicture[static_cast<size_t>(row)][static_cast<size_t>(cell)];
    if (c >= '0' && c <= '9') return c - '0';
    // Capitals only: 'E' gives 69 - 65 + 10 = 14, while a small letter would fall through to blue
    // like a blank.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 1;
}
