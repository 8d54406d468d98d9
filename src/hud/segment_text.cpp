// Seven-segment digits and letters of the dashboard read-outs.
#include <array>
#include "core/numeric.h"
#include "hud/dashboard.h"
#include "hud/segment_text.h"

namespace {

// Bits: 1 upper left, 2 top, 4 upper right, 8 lower right, 16 bottom, 32 lower left, 64 middle.
constexpr std::array<uint8_t, 256> makeSegmentTable() {
    // Filling with 64 first makes unlisted characters, capitals included, a middle bar, so the
    // blank needs its own entry of 0. Each value is the sum of its lit strokes: '7' is 2 + 4 + 8 =
    // 14, the top and both right strokes.
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = 64;
    table[' '] = 0;
    table['0'] = table['o'] = 63;
    table['1'] = table['i'] = 12;
    table['2'] = table['z'] = 118;
    table['3'] = 94;
    table['4'] = 77;
    table['5'] = table['s'] = 91;
    table['6'] = table['g'] = 123;
    table['7'] = 14;
    table['8'] = 127;
    table['9'] = 95;
    table['a'] = 111;
    table['b'] = 121;
    table['c'] = 51;
    table['d'] = 124;
    table['e'] = 115;
    table['f'] = 99;
    table['h'] = table['k'] = 109;
    table['j'] = 60;
    table['l'] = 49;
    table['m'] = 47;
    table['n'] = 104;
    table['p'] = 103;
    table['q'] = 79;
    table['r'] = 96;
    table['t'] = 113;
    table['u'] = 61;
    table['v'] = 60;
    table['w'] = 56;
    table['x'] = 100;
    table['y'] = 93;
    table['_'] = 16;
    table['.'] = table[','] = 32;
    return table;
}

constexpr std::array<uint8_t, 256> segmentTable = makeSegmentTable();

// End points of one stroke, as offsets from the character's upper left corner.
struct Segment {
    int8_t x1, y1, x2, y2;
};
// Segment k is bit 1 << k.
constexpr std::array<Segment, 7> largeSegments = {
    {{0, 1, 0, 3}, {1, 0, 4, 0}, {5, 3, 5, 1}, {5, 7, 5, 5}, {1, 8, 4, 8}, {0, 5, 0, 7}, {1, 4, 4, 4}}};
// These glyphs are 5 pixels wide and 7 high, the large ones 6 wide and 9 high.
constexpr std::array<Segment, 7> smallSegments = {
    {{0, 1, 0, 2}, {1, 0, 3, 0}, {4, 2, 4, 1}, {4, 5, 4, 4}, {1, 6, 3, 6}, {0, 4, 0, 5}, {1, 3, 3, 3}}};

} // namespace

void drawSegmentChar(Image& target, int32_t x, int32_t y, char character, uint8_t colour) {
    // The colon is two dots that no stroke can form, so it is drawn before the table is consulted.
    if (character == ':') {
        setPixel(target, x + 2, y + 3, colour);
        setPixel(target, x + 2, y + 6, colour);
        return;
    }
    // A plain char may be negative; the cast keeps the index within 0 to 255.
    uint8_t bits = segmentTable[static_cast<uint8_t>(character)];
    const auto& segments = target.width > 320 ? largeSegments : smallSegments;
    for (size_t k = 0; k < segments.size(); ++k) {
        if ((bits & (1u << k)) == 0) continue;
        const Segment& s = segments[k];
        drawLine(target, x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour);
    }
}

void drawSegmentText(Image& target, int32_t x, int32_t y, std::string_view text, uint8_t colour) {
    // The width test must match the one in drawSegmentChar: each advance is its glyph's width plus
    // one blank column.
    int32_t advance = target.width > 320 ? 7 : 6;
    for (char c : text) {
        drawSegmentChar(target, x, y, c, colour);
        x += advance;
    }
}

// Text already n characters or longer comes back whole, never cut.
std::string padWithZeros(std::string_view text, int32_t n) {
    std::string padded(text);
    if (static_cast<int32_t>(padded.size()) < n) padded.insert(0, static_cast<size_t>(n) - padded.size(), '0');
    return padded;
}

// Seconds are floored, not rounded, so 59.9 still reads 59; 3 minutes and 7.8 seconds give
// "03:07".
std::string clockText(const SessionState& state) {
    return padWithZeros(std::to_string(state.clockMinutes), 2) + ":" +
           padWithZeros(std::to_string(floorToInt(state.clockSeconds)), 2);
}
