// The shade and recolour tables: the fast build against a plain transcription of the rules, and
// the entries the game relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>
#include "render/colour_tables.h"
#include "render/palette_table.h"
#include "core/numeric.h"

namespace {

// Shade and recolour tables are built twice, by buildColourTables and by an exhaustive
// nearest-colour search, and must be equal byte for byte for the game's palette and three
// generated ones. plainNearest defines which palette entry wins, and plainBuild applies it to
// every colour, plane and level. Both builds store through the same index functions, so a flat
// position means the same entry in each. A second test pins down entries of the game's own
// palette.
PaletteComponents gameColours() {
    PaletteComponents palette;
    for (int c = 0; c < 256; ++c) {
        palette.red[c] = gamePalette[c].red;
        palette.green[c] = gamePalette[c].green;
        palette.blue[c] = gamePalette[c].blue;
    }
    return palette;
}

// Candidates 1-255 in order, each component's absolute difference rounded half to even before
// summing, strict improvement from 999.
uint8_t plainNearest(const PaletteComponents& p, float tr, float tg, float tb) {
    // The largest distance between two colours is 3 * 255 = 765, so the first candidate beats 999
    // and 0 is never returned for targets within range.
    int32_t best = 999;
    int32_t bestColour = 0;
    for (int32_t c = 1; c <= 255; ++c) {
        // Rounding each component first matters for ties: differences of 0.5, 1.5 and 2.5 count as
        // 0 + 2 + 2 = 4, not 4.5.
        int32_t distance = roundHalfEven(std::fabs(tr - static_cast<float>(p.red[c]))) +
                           roundHalfEven(std::fabs(tg - static_cast<float>(p.green[c]))) +
                           roundHalfEven(std::fabs(tb - static_cast<float>(p.blue[c])));
        // An equal distance doesn't replace the earlier winner, so of several equally near colours
        // the lowest number is kept.
        if (distance < best) {
            best = distance;
            bestColour = c;
        }
    }
    return static_cast<uint8_t>(bestColour);
}

struct Tables {
    // Two planes of 256 colours with 17 levels each, 0 to 16. Planes are numbered 1 and 2 in the
    // index functions.
    std::vector<uint8_t> shade = std::vector<uint8_t>(2 * 256 * 17);
    std::vector<uint8_t> recolour = std::vector<uint8_t>(256 * 2);
    uint8_t shadeAt(int plane, int colour, int level) const { return shade[shadeIndex(plane, colour, level)]; }
    uint8_t recolourAt(int colour, int plane) const { return recolour[recolourIndex(colour, plane)]; }
};

Tables plainBuild(const PaletteComponents& p) {
    Tables t;
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j <= 16; ++j) {
            // Colour 0 gets fixed shade entries at every level instead of a search. The skip
            // covers only the level loop, so its recolour entries are still computed below.
            if (i == 0) {
                t.shade[shadeIndex(1, 0, j)] = 255;
                t.shade[shadeIndex(2, 0, j)] = 1;
                continue;
            }
            for (int plane = 1; plane <= 2; ++plane) {
                // Plane 1 fades towards black and plane 2 towards white, with level 0 the full
                // target and level 16 the colour itself. A red of 200 at level 4 becomes 50 in
                // plane 1 and 241.25 in plane 2. The mix is done in double and narrowed only at
                // the call, since other rounding could move a half-way case.
                double target = plane == 1 ? 0.0 : 255.0;
                double f = j / 16.0;
                double g = 1.0 - f;
                t.shade[shadeIndex(plane, i, j)] = plainNearest(p,
                                                                static_cast<float>(p.red[i] * f + target * g),
                                                                static_cast<float>(p.green[i] * f + target * g),
                                                                static_cast<float>(p.blue[i] * f + target * g));
            }
        }
        // The weights add up to 1 and the result is dimmed to 60 %, so white gives a gray of about
        // 153.
        float gray = (0.3f * p.red[i] + 0.59f * p.green[i] + 0.11f * p.blue[i]) * 0.6f;
        t.recolour[recolourIndex(i, 1)] = plainNearest(p, gray, gray, gray);
        // Green and blue change places in the negative: the green target comes from the blue
        // component and the blue target from the green one.
        t.recolour[recolourIndex(i, 2)] = plainNearest(p, 255.0f - p.red[i], 255.0f - p.blue[i], 255.0f - p.green[i]);
    }
    return t;
}

// The vectors already have their full size when they are handed over to be filled.
Tables fastBuild(const PaletteComponents& p) {
    Tables t;
    buildColourTables(p, t.shade, t.recolour);
    return t;
}

TEST(ColourTables, FastBuildEqualsThePlainBuildEntryForEntry) {
    std::vector<PaletteComponents> palettes = {gameColours()};
    // Random palettes, and one of few distinct values so that ties and half-way distances abound.
    std::mt19937 random(1234);
    // The fixed seed gives the same palettes on every run with the same library, so a reported
    // palette number can be reproduced.
    for (int n = 0; n < 3; ++n) {
        PaletteComponents p;
        // In the last palette each component is one of 0, 64, 128 and 192, which makes many
        // colours equal or equally far away.
        int spread = n == 2 ? 4 : 256;
        for (int c = 0; c < 256; ++c) {
            p.red[c] = static_cast<uint8_t>(random() % spread * (256 / spread));
            p.green[c] = static_cast<uint8_t>(random() % spread * (256 / spread));
            p.blue[c] = static_cast<uint8_t>(random() % spread * (256 / spread));
        }
        palettes.push_back(p);
    }
    for (size_t n = 0; n < palettes.size(); ++n) {
        Tables fast = fastBuild(palettes[n]);
        Tables plain = plainBuild(palettes[n]);
        // Stops at the first difference; the number printed is the flat position in the table.
        for (size_t i = 0; i < plain.shade.size(); ++i)
            ASSERT_EQ(fast.shade[i], plain.shade[i]) << "palette " << n << " shade " << i;
        for (size_t i = 0; i < plain.recolour.size(); ++i)
            ASSERT_EQ(fast.recolour[i], plain.recolour[i]) << "palette " << n << " recolour " << i;
    }
}

TEST(ColourTables, GamePaletteEntries) {
    Tables t = fastBuild(gameColours());
    for (int i = 1; i <= 255; ++i) {
        EXPECT_EQ(t.shadeAt(1, i, 0), 252) << i; // the first of the four blacks
        EXPECT_EQ(t.shadeAt(2, i, 0), 1) << i;   // 252, 252, 252
        // Level 16 is the colour itself, or the lowest-numbered colour with the same components.
        int first = i;
        // A duplicate with a lower number wins the search, so the expected entry is the first
        // colour with these components.
        for (int c = 1; c < i; ++c) {
            if (gamePalette[c].red == gamePalette[i].red && gamePalette[c].green == gamePalette[i].green &&
                gamePalette[c].blue == gamePalette[i].blue) {
                first = c;
                break;
            }
        }
        EXPECT_EQ(t.shadeAt(1, i, 16), first) << i;
        EXPECT_EQ(t.shadeAt(2, i, 16), first) << i;
    }
    // These are black like 252, so even at full level the tie goes to the lower number.
    for (int i : {253, 254, 255}) EXPECT_EQ(t.shadeAt(1, i, 16), 252);
    for (int j = 0; j <= 16; ++j) {
        EXPECT_EQ(t.shadeAt(1, 0, j), 255);
        EXPECT_EQ(t.shadeAt(2, 0, j), 1);
    }
    // Colour 9 is (255, 14, 26); its negative target (0, 229, 241) is nearest to 47 (213, 221, 240).
    EXPECT_EQ(t.recolourAt(9, 2), 47);
    // Colour 0 is recoloured like any other: magenta's negative (0, 0, 255) and its dimmed gray.
    EXPECT_EQ(t.recolourAt(0, 2), plainNearest(gameColours(), 0.0f, 0.0f, 255.0f));
    EXPECT_NE(t.recolourAt(0, 1), 0);
    // The search starts at colour 1, so no recolour entry can be 0, not even for colour 0 itself.
    for (int i = 0; i < 256; ++i) {
        EXPECT_NE(t.recolourAt(i, 1), 0);
        EXPECT_NE(t.recolourAt(i, 2), 0);
    }
}

} // namespace
