// The page scaled into a window the way SDL's software renderer letterboxes and scales it
// (nearest neighbour), so that a page can be drawn straight into the window's pixels.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

// Where the picture lies in the window, in window pixels.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The picture of a display aspectWidth x aspectHeight, as large as the window allows at that
// aspect and centred, with bars on two sides when the aspects differ.
Placement letterbox(int32_t windowWidth, int32_t windowHeight, int32_t aspectWidth, int32_t aspectHeight);

// Window rows [first, last]; none when first > last.
struct RowSpan {
    int32_t first = 0;
    int32_t last = -1;
};

// A page row is compared in at most 64 pieces of this many pixels (16 up to 1024 wide).
int32_t pieceWidth(int32_t pageWidth);

// Copies the page row theirs over mine (width pixels) and hands back which pieces differed, bit
// i for the piece from pixel i x pieceWidth on: 0 when the rows were the same.
uint64_t copyChangedPieces(uint8_t* mine, const uint8_t* theirs, int32_t width);

// Draws page rows [firstRow, lastRow] through lookup into the window pixels out (pitch in
// pixels) at place, and hands back the window rows it drew. Where changedPieces is given (one
// mask per page row, as copyChangedPieces hands back), the rest is left as the window shows it:
// rows with no piece set, and in a picture as wide as the page or twice as wide the pieces not
// set.
RowSpan scalePageRows(const Image& page, const std::array<uint32_t, 256>& lookup, const Placement& place, uint32_t* out,
                      int32_t pitch, int32_t firstRow, int32_t lastRow, const uint64_t* changedPieces = nullptr);
