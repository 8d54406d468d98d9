// The farewell picture of the exit screen: 18 rows of 40 cells, the last cell of each row unseen.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// A blank is blue (1); a hexadecimal digit is that text colour.
extern const std::array<std::string_view, 18> exitPicture;
// The background colour of one picture cell (row 0-17, cell 0-39).
int32_t exitPictureColour(int32_t row, int32_t cell);
