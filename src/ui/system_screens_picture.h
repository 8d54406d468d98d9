// The farewell picture of the exit screen: 18 rows of 40 cells, the last cell of each row unseen.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// A blank is blue (1); a hexadecimal digit is that text colour.
inline constexpr std::array<std::string_view, 18> exitPicture{{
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
// The background colour of one picture cell (row 0-17, cell 0-39).
int32_t exitPictureColour(int32_t row, int32_t cell);
