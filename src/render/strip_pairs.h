// The wall strips of the view, drawn two columns at a time. A strip steps its texture row v by
// dv from row to row, each sum waiting for the one before; two strips side by side keep two such
// chains going at once, and write the same cache lines of the screen, which one column alone,
// row after row, keeps losing. A column's strips are drawn nearest first, so a strip waits only
// when nothing of its column comes after it: a column's last strip waits for the next strip of
// any later column, and is drawn beside it; what is left of the longer of the two waits in turn
// if it is a last strip, and is drawn at once if not.
#pragma once
#include <cstddef>
#include <cstdint>

// Where a strip's texels go: its first pixel and mask byte, its row count, texture column and the
// shade of each texel colour.
struct TexelRows {
    uint8_t* pixel;
    std::ptrdiff_t pitch;
    uint8_t* mask;
    int32_t count;
    const uint8_t* column;
    const uint8_t* shade;
};

// A strip ready to draw: row i shows texel row trunc(min(v, lastRow)) of its column, v growing
// by dv a row, where the texel is not clear (0); readMask skips rows a nearer strip covered,
// markMask covers the rows it draws.
struct WallStrip {
    TexelRows rows{};
    float v = 0.0f;
    float dv = 0.0f;
    float lastRow = 0.0f;
    int32_t widthShift = 7; // a texture row is 2^widthShift texels long
    bool readMask = false;
    bool markMask = false;
};

// The strips of a frame's columns as they are handed over, and a last strip waiting for one.
struct StripPairs {
    WallStrip waiting;
    bool holding = false;
};

// Draws the strip alone, row by row.
void drawStripAlone(WallStrip& strip);
// Draws the strip beside the one waiting, if any, and keeps the rest of a last strip waiting;
// else keeps a column's last strip waiting, or draws the strip alone.
void takeStrip(StripPairs& pairs, const WallStrip& strip, bool lastInColumn);
// Draws the strip still waiting, if any.
void finishStrips(StripPairs& pairs);
