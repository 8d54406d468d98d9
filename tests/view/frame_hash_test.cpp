// Fixed views of a generated city drawn with the tests' own art: any change to the renderer's
// picture moves one of these hashes, while new art in the pack moves none.
#include <gtest/gtest.h>

#include <cstdlib>
#include "city/city_generator.h"
#include "hud/map_view.h"
#include "render/world_view.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

// The height isn't stored: the test uses 200 rows for width 320 and 480 for any other width.
// Angles are in tenths of a degree, so 900.0f is a quarter turn.
struct Shot {
    const char* name;
    int32_t width;
    float x, y, angle;
    bool day, lowDetail, lightning;
    uint64_t hash;
};

// The table the city is generated from and the frames' coins are taken from.
void seededTable(RandomTable& table) {
    for (int32_t i = 0; i < 256; ++i) table.entries[i] = static_cast<float>((i * 97 + 13) % 256) / 256.0f;
    table.cursor = 0;
}

class FrameHash : public ::testing::Test, public ViewWorld {
protected:
    // One city for the suite: the tests only look at it (a pickup mark is put back at once).
    static void SetUpTestSuite() {
        ViewWorld world;
        seededTable(world.randomTable);
        city = std::make_unique<CityMap>().release();
        generateCity(*city, world.randomTable, world.angleTables);
    }
    static void TearDownTestSuite() { delete city; }
    void SetUp() override {
        resetViewState();
        seededTable(randomTable);
    }
    // The map's ground, leaving out the cab's arrow (drawn by the platform's lines) around the centre.
    uint64_t mapGroundHash() const;
    static CityMap* city;
};
CityMap* FrameHash::city = nullptr;

uint64_t FrameHash::mapGroundHash() const {
    const int32_t sx = screen.width / 2;
    const int32_t sy = screen.height / 2;
    uint64_t hash = 1469598103934665603ull;
    for (int32_t r = 0; r <= screen.height - 12; ++r) {
        for (int32_t c = 0; c < screen.width; ++c) {
            if (std::abs(c - sx) <= 7 && std::abs(r - sy) <= 7) continue;
            hash ^= pixel(c, r);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

TEST_F(FrameHash, FixedViewsOfASeededCity) {
    const Shot shots[] = {
        {"garage night", 640, 216.0f, 224.0f, 900.0f, false, false, false, 0x94abd154ba6ed4c8ull},
        {"garage day", 320, 216.0f, 224.0f, 900.0f, true, false, false, 0x763f2fffbc21fca8ull},
        {"leaving the garage", 640, 216.0f, 200.0f, 2700.0f, true, false, false, 0x82ff28a99a63596eull},
        {"street night", 320, 300.5f, 251.5f, 0.0f, false, false, false, 0x5dd0e5c0c6e4cd5bull},
        {"crossing day", 640, 252.5f, 380.5f, 450.0f, true, false, false, 0xe1c6ecad426ebf23ull},
        {"crossing night low detail", 640, 252.5f, 380.5f, 450.0f, false, true, false, 0x5c47843bdc3f9273ull},
        {"highway night", 640, 506.5f, 40.5f, 900.0f, false, false, false, 0x371001db2b391e8cull},
        {"highway day low detail", 320, 506.5f, 40.5f, 900.0f, true, true, false, 0x814666cd99cd22a7ull},
        {"street lightning", 320, 300.5f, 251.5f, 1800.0f, false, false, true, 0x98ef99c7175428e8ull},
    };
    patternedArt();
    patternedSky();
    mixingShades();
    for (const Shot& shot : shots) {
        openScreen(shot.width, shot.width == 320 ? 200 : 480);
        settings.daytime = shot.day ? -1 : 0;
        settings.lowDetail = shot.lowDetail ? -1 : 0;
        session.lightning = shot.lightning ? -1 : 0;
        session.car.engineOn = -1;
        session.frameCounter = 3;
        placeCab(shot.x, shot.y, shot.angle);
        cab.turnRate = 0.6f;
        fillScreen(0);
        drawView(*city);
        const uint64_t hash = viewHash();
        EXPECT_EQ(hash, shot.hash) << shot.name;
    }
}

TEST_F(FrameHash, MapViewOfASeededCity) {
    struct MapShot {
        int32_t width;
        float x, y, angle;
        uint64_t frame;
        uint64_t hash;
    };
    // The odd and even frames cover both pickup flash colours, and the last cab stands near a
    // corner of the grid, so cells beyond the border are drawn too.
    const MapShot shots[] = {
        {640, 216.0f, 224.0f, 900.0f, 0, 0xddb798f86dda0f5bull},
        {320, 505.3f, 700.7f, 1234.5f, 1, 0x0488f0dd3c4bb22full},
        {640, 3.0f, 1020.0f, 3000.0f, 1, 0x35ac8415d2a33d4full},
    };
    for (const MapShot& shot : shots) {
        openScreen(shot.width, shot.width == 320 ? 200 : 480);
        placeCab(shot.x, shot.y, shot.angle);
        session.frameCounter = shot.frame;
        session.clockMinutes = 2;
        session.clockSeconds = 7.9f;
        mapCell(*city, 220, 230) |= cellPickup;
        fillScreen(0);
        drawMapView(*city);
        // The city outlives this shot, so the flag is cleared before the checks: the ASSERT below
        // can leave the test early.
        mapCell(*city, 220, 230) &= ~cellPickup;
        const uint64_t hash = mapGroundHash();
        EXPECT_EQ(hash, shot.hash);
        // The black strip with the clock in it.
        int32_t clockPixels = 0;
        for (int32_t r = screen.height - 11; r < screen.height; ++r) {
            for (int32_t c = 0; c < screen.width; ++c) {
                ASSERT_TRUE(pixel(c, r) == 255 || pixel(c, r) == 55) << c << "," << r;
                clockPixels += pixel(c, r) == 55 ? 1 : 0;
            }
        }
        // A loose lower bound: it shows that digits were drawn without fixing their shapes.
        EXPECT_GT(clockPixels, 20);
    }
}

} // namespace
