// Wall strips drawn two at a time (strip_pairs.h) against each strip drawn whole, row by row, in
// the order the strips are handed over: the same pixels and the same cover mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include "render/strip_pairs.h"
#include "render/view_frame.h"

namespace {

constexpr int32_t columns = 8;
constexpr int32_t height = 300;

// One strip of a column, as drawStrip hands it over.
struct StripCase {
    int32_t column;
    int32_t top;   // first row drawn
    int32_t count; // rows drawn
    float v;
    float dv;
    bool vehicle; // a 256 x 42 texture, else 128 x 128
    bool lastInColumn;
    bool firstInColumn;
};

struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<std::size_t>(columns) * height, 7);
    std::vector<uint8_t> mask = std::vector<uint8_t>(static_cast<std::size_t>(columns) * height, 0);
};

// Textures with clear texels (0) among the others, and a shade that tells every texel apart.
struct Art {
    std::vector<uint8_t> wall = std::vector<uint8_t>(128 * 128);
    std::vector<uint8_t> vehicle = std::vector<uint8_t>(256 * 42);
    std::vector<uint8_t> shade = std::vector<uint8_t>(256);

    Art() {
        for (std::size_t i = 0; i < wall.size(); ++i) wall[i] = static_cast<uint8_t>(i % 7 == 3 ? 0 : 1 + i * 13 % 255);
        for (std::size_t i = 0; i < vehicle.size(); ++i)
            vehicle[i] = static_cast<uint8_t>(i % 5 == 1 ? 0 : 1 + i * 29 % 255);
        for (int32_t c = 0; c < 256; ++c) shade[static_cast<std::size_t>(c)] = static_cast<uint8_t>(255 - c);
    }
};

WallStrip stripOf(const StripCase& c, const Art& art, Picture& picture) {
    const std::size_t at = static_cast<std::size_t>(c.column) * height + static_cast<std::size_t>(c.top);
    const uint8_t* texture = c.vehicle ? art.vehicle.data() + 3 * 16 + 5 : art.wall.data() + (c.column * 11) % 128;
    // The picture is column-major here, so that a column's pixels and its mask rows lie alike.
    const TexelRows rows{picture.pixels.data() + at, 1, picture.mask.data() + at, c.count, texture, art.shade.data()};
    return WallStrip{rows, c.v, c.dv, c.vehicle ? 41.0f : 127.0f, c.vehicle ? 8 : 7, !c.firstInColumn, !c.lastInColumn};
}

// Each strip whole, one row after another, as the view drew them before strips were paired.
void drawPlainly(const std::vector<StripCase>& cases, const Art& art, Picture& picture) {
    for (const StripCase& c : cases) {
        const WallStrip s = stripOf(c, art, picture);
        float v = s.v;
        for (int32_t i = 0; i < s.rows.count; ++i, v += s.dv) {
            if (s.readMask && s.rows.mask[i] != 0) continue;
            const auto row = static_cast<uint32_t>(truncateInRange(std::min(v, s.lastRow)));
            const uint8_t texel = s.rows.column[row << s.widthShift];
            if (texel == 0) continue;
            if (s.markMask) s.rows.mask[i] = 255;
            s.rows.pixel[i] = s.rows.shade[texel];
        }
    }
}

// The first pixel or mask byte (column x height + row) where two pictures differ, or -1.
std::ptrdiff_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return inA == a.end() ? -1 : inA - a.begin();
}

void drawInPairs(const std::vector<StripCase>& cases, const Art& art, Picture& picture) {
    StripPairs pairs;
    for (const StripCase& c : cases) takeStrip(pairs, stripOf(c, art, picture), c.lastInColumn);
    finishStrips(pairs);
}

// A wall strip of rows top to bottom of a wall spanning wallTop to bottom, clipped at row 0 as
// drawStrip clips it.
StripCase wallStrip(int32_t column, int32_t wallTop, int32_t bottom, bool first, bool last, bool vehicle = false) {
    const float rows = vehicle ? 42.0f : 128.0f;
    const float dv = rows / static_cast<float>(bottom - wallTop);
    const int32_t top = std::max(wallTop, 0);
    const float v = top > wallTop ? static_cast<float>(top - wallTop) * dv : 0.0f;
    return StripCase{column, top, bottom - top + 1, v, dv, vehicle, last, first};
}

TEST(StripPairs, PairedStripsDrawWhatEachStripDrawsWhole) {
    const Art art;
    struct Scene {
        const char* what;
        std::vector<StripCase> strips;
    };
    const std::vector<Scene> scenes = {
        {"walls of one height",
         {wallStrip(0, 40, 200, true, true),
          wallStrip(1, 40, 200, true, true),
          wallStrip(2, 40, 200, true, true),
          wallStrip(3, 41, 199, true, true)}},
        {"near and far walls side by side",
         {wallStrip(0, 10, 290, true, true),
          wallStrip(1, 120, 140, true, true),
          wallStrip(2, -500, 299, true, true),
          wallStrip(3, 100, 160, true, true),
          wallStrip(4, 0, 1, true, true),
          wallStrip(5, 7, 7, true, true)}},
        {"see-through strips in front of walls",
         {wallStrip(0, 20, 280, true, false),
          wallStrip(0, 90, 180, false, true),
          wallStrip(1, 20, 280, true, false),
          wallStrip(1, 100, 170, false, false),
          wallStrip(1, 110, 160, false, true),
          wallStrip(2, 120, 150, true, true),
          wallStrip(3, 5, 295, true, false),
          wallStrip(3, 60, 240, false, true)}},
        {"vehicles",
         {wallStrip(0, 150, 250, true, false, true),
          wallStrip(0, 100, 240, false, true),
          wallStrip(1, 140, 260, true, false, true),
          wallStrip(1, 100, 240, false, true),
          wallStrip(2, 200, 210, true, true, true),
          wallStrip(3, -40, 299, true, true, true)}},
        // v outgrows the texture before the last row: the clamp to its last row must hold there.
        {"texture rows past the last",
         {StripCase{0, 0, 200, 100.0f, 0.5f, false, true, true},
          StripCase{1, 0, 180, 100.0f, 0.75f, false, true, true},
          StripCase{2, 0, 60, 30.0f, 0.5f, true, true, true},
          StripCase{3, 0, 70, 30.0f, 0.25f, false, true, true}}},
    };
    for (const Scene& scene : scenes) {
        Picture plain;
        Picture paired;
        drawPlainly(scene.strips, art, plain);
        drawInPairs(scene.strips, art, paired);
        EXPECT_EQ(firstDifference(paired.pixels, plain.pixels), -1) << scene.what;
        EXPECT_EQ(firstDifference(paired.mask, plain.mask), -1) << scene.what;
    }
}

// Strips of every height from one row to well past the screen's, each beside a neighbour of
// another height: every texel row the float sums reach is the one drawn.
TEST(StripPairs, EveryStripHeightDrawsItsTexelRows) {
    const Art art;
    for (int32_t span = 1; span < 1200; span += 7) {
        std::vector<StripCase> strips;
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t wallTop = 150 - (span + column * 13) / 2;
            const int32_t bottom = wallTop + span + column * 13;
            strips.push_back(wallStrip(column, wallTop, std::min(bottom, height - 1), true, true, column % 3 == 2));
        }
        Picture plain;
        Picture paired;
        drawPlainly(strips, art, plain);
        drawInPairs(strips, art, paired);
        ASSERT_EQ(firstDifference(paired.pixels, plain.pixels), -1) << "span " << span;
    }
}

} // namespace
