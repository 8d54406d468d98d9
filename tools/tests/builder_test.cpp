// The pack builder: colour matching, the three kinds of source, and the errors that must stop
// a build naming the file at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include "builder/art_source.h"
#include "builder/quantise.h"
#include "builder/sheet_painter.h"
#include "common/png_io.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"

namespace {

namespace fs = std::filesystem;

// Checks colour matching on small pictures built in memory, then source reading and sheet painting
// on real files. The fixture gives each test an empty scratch folder and deletes it afterwards.
// Its write() returns a full path that can go straight to readArtSource, while paintSheet is given
// the folder and picks up the manifest.txt written there. Failing input is judged by a false
// result together with fragments of the error text, so rewording a message in the builder means
// changing these tests too.
class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("cabrolix_art_" + std::to_string(getpid()));
        // A run that died before TearDown may have left a folder under a reused id, and
        // create_directories would accept it with its old files.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing a name again replaces its contents, which the manifest
        // test relies on.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

// The body goes in unescaped and there is no viewBox, so its coordinates are pixels of the given
// size.
std::string svg(int width, int height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>";
}

TEST(Quantise, AlphaAndNearestColour) {
    struct Case {
        uint8_t r, g, b, a;
        uint8_t expected;
    };
    const Case cases[] = {
        {255, 255, 255, 127, 0},  // below one half: transparent
        {255, 255, 255, 128, 1},  // at least one half: opaque
        {255, 0, 255, 255, 79},   // colour 0's own magenta is never matched to 0
        {0, 0, 0, 255, 252},      // the first of the blacks
        {214, 178, 54, 255, 3},   // an exact palette colour
        {213, 220, 241, 255, 47}, // one step from colour 47
    };
    for (const Case& c : cases) {
        RgbaPicture picture{1, 1, {c.r, c.g, c.b, c.a}};
        // The casts make a failure print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(quantisePicture(picture, false, 0, 0)[0], c.expected)
            << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
}

TEST(Quantise, OrderedDitherMixesNeighbouringColours) {
    // A gray between palette colours: flat matching gives one colour, dithering a mixture.
    RgbaPicture picture{4, 4, {}};
    // All sixteen pixels are equal, so a mixture in the dithered result can only come from their
    // positions.
    for (int i = 0; i < 16; ++i) picture.rgba.insert(picture.rgba.end(), {104, 104, 104, 255});
    std::vector<uint8_t> flat = quantisePicture(picture, false, 0, 0);
    std::vector<uint8_t> dithered = quantisePicture(picture, true, 0, 0);
    EXPECT_EQ(std::set<uint8_t>(flat.begin(), flat.end()), std::set<uint8_t>{247});
    std::set<uint8_t> used(dithered.begin(), dithered.end());
    EXPECT_GE(used.size(), 2u);
    // Dithering must not push an opaque pixel onto the transparent index.
    EXPECT_EQ(used.count(0), 0u);
}

TEST_F(ArtFolder, SourcesOfEachKindAreReadAtTheirRectangleSize) {
    const SheetRect icon = hudIconRect(1);
    std::vector<uint8_t> indices;
    std::string error;

    std::string grid = "; two colours\n. 0\nx 9\n---\n";
    // Only the two ends of the top row are set, so indices 0 and 7 must be 9 and index 1 must be
    // 0.
    for (int y = 0; y < 8; ++y) grid += y == 0 ? "x......x\n" : "........\n";
    ASSERT_TRUE(readArtSource(write("icon.txt", grid), icon, false, indices, error)) << error;
    EXPECT_EQ(indices[0], 9);
    EXPECT_EQ(indices[1], 0);
    EXPECT_EQ(indices[7], 9);

    // Left half opaque red, right half faint: the faint half is transparent.
    ASSERT_TRUE(readArtSource(write("icon.svg",
                                    svg(8,
                                        8,
                                        "<rect width='4' height='8' fill='#ef242e'/>"
                                        "<rect x='4' width='4' height='8' fill='#fff' "
                                        "fill-opacity='0.3'/>")),
                              icon,
                              false,
                              indices,
                              error))
        << error;
    EXPECT_EQ(indices[0], 5);
    // Index 7 is the right end of the top row, in the faint half: 0.3 of 255 is about 77, below
    // the 128 that counts as opaque.
    EXPECT_EQ(indices[7], 0);

    std::vector<uint8_t> rgb(8 * 8 * 3, 0);
    ASSERT_TRUE(writeRgbPng((dir / "icon.png").string(), 8, 8, rgb, error)) << error;
    ASSERT_TRUE(readArtSource((dir / "icon.png").string(), icon, false, indices, error)) << error;
    // Index 63 is the last pixel, 7 * 8 + 7. The SVG left it transparent in this reused vector, so
    // 252 shows that the PNG replaced the whole picture.
    EXPECT_EQ(indices[63], 252);
}

TEST_F(ArtFolder, BadSourcesAreErrorsNamingTheFile) {
    const SheetRect icon = hudIconRect(1);
    std::string tooNarrow = ". 0\n---\n";
    // All eight rows are present, so the width is the only fault.
    for (int y = 0; y < 8; ++y) tooNarrow += ".......\n";
    std::string unknownCharacter = ". 0\n---\n";
    for (int y = 0; y < 8; ++y) unknownCharacter += y == 3 ? "...q....\n" : "........\n";
    std::string tooFewRows = ". 0\n---\n........\n";
    std::vector<uint8_t> rgb(9 * 8 * 3, 0);
    std::string pngError;
    ASSERT_TRUE(writeRgbPng((dir / "wide.png").string(), 9, 8, rgb, pngError));

    struct Case {
        std::string path;
        std::string says;
    };
    // The write() calls run while this table is being built, so the files exist before the loop
    // starts; absent.svg is deliberately never written.
    const Case cases[] = {
        {(dir / "absent.svg").string(), "missing"},
        {write("big.svg", svg(16, 8, "")), "is 16x8 pixels, its rectangle is 8x8"},
        {(dir / "wide.png").string(), "is 9x8 pixels, its rectangle is 8x8"},
        {write("narrow.txt", tooNarrow), "row is 7 pixels wide, not 8"},
        {write("odd.txt", unknownCharacter), "character 'q' is not in the legend"},
        {write("short.txt", tooFewRows), "has 1 pixel rows, not 8"},
        {write("picture.bmp", "BM"), "not an .svg, .png or .txt source"},
    };
    // Fresh outputs for each case keep an earlier message from satisfying a later check.
    for (const Case& c : cases) {
        std::vector<uint8_t> indices;
        std::string error;
        EXPECT_FALSE(readArtSource(c.path, icon, false, indices, error)) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(ArtFolder, TheManifestMustPaintEveryRectangleOnce) {
    std::vector<uint8_t> sheet;
    std::string error;
    write("manifest.txt", "# nothing yet\n");
    EXPECT_FALSE(paintSheet(dir, sheet, error));
    EXPECT_NE(error.find("no source paints garagePicture"), std::string::npos) << error;

    write("garage.svg", svg(640, 320, "<rect width='640' height='320' fill='#d6b236'/>"));
    write("manifest.txt", "garagePicture garage.svg\ngaragePicture garage.svg\n");
    EXPECT_FALSE(paintSheet(dir, sheet, error));
    EXPECT_NE(error.find("manifest.txt:2: garagePicture has a second source"), std::string::npos) << error;

    write("manifest.txt", "garagePicture garage.svg\nbonnet garage.svg\n");
    EXPECT_FALSE(paintSheet(dir, sheet, error));
    EXPECT_NE(error.find("manifest.txt:2: no sheet rectangle is called bonnet"), std::string::npos) << error;

    write("manifest.txt", "garagePicture garage.svg sparkle\n");
    EXPECT_FALSE(paintSheet(dir, sheet, error));
    EXPECT_NE(error.find("unknown option 'sparkle'"), std::string::npos) << error;

    write("manifest.txt", "garagePicture garage.svg\n");
    EXPECT_FALSE(paintSheet(dir, sheet, error));
    EXPECT_NE(error.find("no source paints skyPanorama"), std::string::npos) << error;
    // The sheet keeps what was painted although the call failed on a later rectangle. The fill
    // #d6b236 is 214, 178, 54, the exact match for colour 3 in the matching test.
    EXPECT_EQ(sheet[0], 3); // what was painted sits top row first
}

} // namespace
