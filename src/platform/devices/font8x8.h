// The platform's own 8x8 character set: printable ASCII, bit 7 of each row byte is the left pixel.
#pragma once
#include <cstdint>

// Eight row bytes of the glyph; characters outside printable ASCII are blank.
const uint8_t* glyph8x8(uint8_t character);
