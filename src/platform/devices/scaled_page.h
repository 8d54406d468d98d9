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

// Draws page rows [firstRow, lastRow] through lookup into the window pixels out (pitch in
// pixels) at place, and hands back the window rows it drew. Where changed is given (one entry
// per page row), rows whose entry is 0 are left as the window shows them.
RowSpan scalePageRows(const Image& page, const std::array<uint32_t, 256>& lookup, const Placement& place, uint32_t* out,
                      int32_t pitch, int32_t firstRow, int32_t lastRow, const uint8_t* changed = nullptr);
