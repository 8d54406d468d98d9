// The farewell picture: a cab under the night clouds on a road with its lane marks.
#include "ui/system_screens_picture.h"


// Neither index is checked, so callers must stay within rows 0-17 and cells 0-39.
int32_t exitPictureColour(int32_t row, int32_t cell) {
    char c = exitPicture[static_cast<size_t>(row)][static_cast<size_t>(cell)];
    if (c >= '0' && c <= '9') return c - '0';
    // Capitals only: 'E' gives 69 - 65 + 10 = 14, while a small letter would fall through to blue
    // like a blank.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 1;
}
