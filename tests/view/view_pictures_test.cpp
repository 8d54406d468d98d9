// Pictures of the view for the eye: the pack's art on a generated city, written as PPM files
// into the working directory. Run with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include "city/city_generator.h"
#include "render/graphics_pack_codec.h"
#include "hud/map_view.h"
#include "render/palette_table.h"
#include "render/sheet_layout.h"
#include "render/world_view.h"
#include "view_fixture.h"

namespace viewtest {

// Turns the view's frames into picture files that are looked at, not asserted on. The one test
// fills the world's art from the pack, generates a city from a fixed number table, then for two
// screen sizes places the cab, draws and saves each frame. Saving looks up each pixel's palette
// index in gamePalette and writes three bytes, row by row from the top. A file that cannot be
// opened is skipped silently, so a missing picture does not fail the test.
void ViewWorld::writePicture(const std::string& path) const {
    // Binary mode matters: in text mode on Windows a colour byte of 10 would grow into two bytes
    // and shift the rest of the picture.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", screen.width, screen.height);
    for (int32_t r = 0; r < screen.height; ++r) {
        for (int32_t c = 0; c < screen.width; ++c) {
            const PaletteColour& colour = gamePalette[pixel(c, r)];
            const uint8_t rgb[3] = {colour.red, colour.green, colour.blue};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    std::fclose(file);
}

} // namespace viewtest

namespace {

using namespace viewtest;

// The textures, sky and colour tables from the built pack, cut the way the loader cuts them.
bool loadPackArt(ViewWorld& world) {
    GameContext& gameContext = world.gameContext;
    std::ifstream in("../data/graphics.pak", std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> sheet(sheetByteCount);
    // Nothing in the world has been written yet, so a failed load leaves its art as it was.
    if (unpackPack(pack, sheet) != UnpackStatus::Complete) return false;
    auto at = [&](int32_t x, int32_t y) { return sheet[static_cast<size_t>(sheetOffset(x, y))]; };
    // Textures are numbered from 1 but stored from 0, so texture 1 fills slot 0.
    for (int32_t k = 1; k <= wallTextureCount; ++k) {
        const SheetRect r = wallTextureRect(k);
        for (int32_t v = 0; v < 128; ++v)
            for (int32_t u = 0; u < 128; ++u) gameContext.wallTextures[k - 1][v * 128 + u] = at(r.x + u, r.y + v);
    }
    for (int32_t k = 1; k <= vehicleTextureCount; ++k) {
        const SheetRect r = vehicleTextureRect(k);
        for (int32_t v = 0; v < 42; ++v)
            for (int32_t u = 0; u < 256; ++u) gameContext.vehicleTextures[k - 1][v * 256 + u] = at(r.x + u, r.y + v);
    }
    world.patternedSky();
    // The sky's 240 rows come from sheet rows 320 to 559.
    for (int32_t v = 0; v < 240; ++v)
        for (int32_t u = 0; u < 640; ++u) gameContext.skyPanorama->pixels[v * 640 + u] = at(u, 320 + v);
    PaletteComponents palette;
    for (int32_t i = 0; i < 256; ++i) {
        palette.red[i] = gamePalette[i].red;
        palette.green[i] = gamePalette[i].green;
        palette.blue[i] = gamePalette[i].blue;
    }
    buildColourTables(palette, gameContext.shadeTable, gameContext.recolourTable);
    return true;
}

class ViewPictures : public ::testing::Test, public ViewWorld {};

TEST_F(ViewPictures, DISABLED_WriteViewsOfAGeneratedCity) {
    resetViewState();
    if (!loadPackArt(*this)) GTEST_SKIP() << "no ../data/graphics.pak";
    auto city = std::make_unique<CityMap>();
    // 97 is odd, so the 256 entries are all different multiples of 1/256: entry 0 is 13/256, entry
    // 3 is 304 % 256 = 48, giving 0.1875.
    for (int32_t i = 0; i < 256; ++i) randomTable.entries[i] = static_cast<float>((i * 97 + 13) % 256) / 256.0f;
    generateCity(*city, randomTable, angleTables);
    struct Shot {
        const char* name;
        // Angles run to 3600 for a full turn, so 900 and 2700 face opposite ways.
        float x, y, angle;
    };
    const Shot shots[] = {
        {"garage", 216.0f, 224.0f, 900.0f},
        {"garage_out", 216.0f, 200.0f, 2700.0f},
        {"street", 300.5f, 251.5f, 0.0f},
        {"crossing", 252.5f, 380.5f, 450.0f},
        {"highway", 506.5f, 40.5f, 900.0f},
        {"parked_car", 236.5f, 185.5f, 1150.0f},
    };
    // Each width gives 6 shots by night and by day plus one map, 13 files.
    for (int32_t width : {320, 640}) {
        openScreen(width, width == 320 ? 200 : 480);
        for (const Shot& shot : shots) {
            for (bool day : {false, true}) {
                settings.daytime = day ? -1 : 0;
                session.car.engineOn = -1;
                placeCab(shot.x, shot.y, shot.angle);
                // drawView leaves the dashboard rows alone, so this fill decides what they show.
                fillScreen(0);
                drawView(*city);
                writePicture(std::string("view_") + shot.name + (day ? "_day_" : "_night_") + std::to_string(width) +
                             ".ppm");
            }
        }
        settings.daytime = -1;
        placeCab(216.0f, 200.0f, 2700.0f);
        fillScreen(0);
        drawMapView(*city);
        writePicture("map_" + std::to_string(width) + ".ppm");
    }
}

} // namespace
