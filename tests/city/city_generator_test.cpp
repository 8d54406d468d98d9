// Facts that every generated city keeps, and the block rules behind them.
#include <gtest/gtest.h>

#include "city/city_blocks.h"
#include "city/city_generator.h"
#include "city/city_structures.h"
#include "city_fixture.h"

namespace {

class GeneratedCity : public ::testing::Test {
protected:
    // One city for the whole suite: every test only looks at it.
    static void SetUpTestSuite() {
        CityRecords records;
        fillRandomTable(records.randomTable, 2026);
        city = std::make_unique<CityMap>().release();
        generateCity(*city, records.randomTable, records.angles);
    }
    static void TearDownTestSuite() { delete city; }
    static uint32_t at(int32_t x, int32_t y) { return mapCell(*city, x, y); }
    static CityMap* city;
};
CityMap* GeneratedCity::city = nullptr;

TEST_F(GeneratedCity, BorderIsWallAllRound) {
    for (int32_t t = 0; t < cityCells; ++t) {
        for (auto [x, y] : {std::pair{t, 0}, {t, 1023}, {0, t}, {1023, t}}) {
            const uint32_t cell = at(x, y);
            ASSERT_EQ(isWall(cell), 1) << x << "," << y;
            ASSERT_FALSE(isOpen(cell)) << x << "," << y;
            const int32_t expected = (x >= 496 && x <= 527 && (y == 0 || y == 1023)) ? 19 : 21;
            ASSERT_EQ(cellTexture(cell), expected) << x << "," << y;
        }
    }
}

TEST_F(GeneratedCity, HighwayIsOpenFromEdgeToEdgeWithSignsEvery256Rows) {
    for (int32_t y = 1; y <= 1022; ++y) {
        for (int32_t x = 496; x <= 527; ++x) {
            const uint32_t cell = at(x, y);
            ASSERT_TRUE(isOpen(cell)) << x << "," << y;
            const bool sign = y % 256 == 96;
            ASSERT_EQ(isSeeThrough(cell), sign) << x << "," << y;
            if (sign) {
                ASSERT_EQ(cellTexture(cell), 25);
            }
            const int32_t kind = x == 512 ? 5 : (x == 496 || x == 527 || (x % 16 == 8 && y % 12 < 6)) ? 0 : 3;
            ASSERT_EQ(cellKind(cell), kind) << x << "," << y;
        }
        // Where the highway cuts a building, the cut face is a fence (or a wall beside a sign).
        for (int32_t x : {495, 528}) {
            const uint32_t side = at(x, y);
            if (isOpen(side)) continue;
            if (y % 256 == 96) {
                EXPECT_EQ(side & (cellWall | cellSeeThrough), cellWall) << x << "," << y;
                EXPECT_EQ(cellTexture(side), 20);
            } else {
                EXPECT_TRUE(isSeeThrough(side)) << x << "," << y;
                EXPECT_EQ(cellTexture(side), 21);
            }
        }
    }
}

TEST_F(GeneratedCity, GarageStandsOnItsPlotWithAnOpenRoofedInterior) {
    EXPECT_FLOAT_EQ(city->homeX, 216.0f);
    EXPECT_FLOAT_EQ(city->homeY, 224.0f);
    for (int32_t x = 208; x <= 239; ++x) {
        for (int32_t y = 208; y <= 239; ++y) {
            const uint32_t cell = at(x, y);
            // No building of the districts (textures 1-15) on plot (4, 4).
            ASSERT_FALSE(cellTexture(cell) >= 1 && cellTexture(cell) <= 15 && !isVehicle(cell)) << x << "," << y;
            const bool interior = x >= 210 && x <= 221 && y >= 210 && y <= 237;
            if (interior) {
                ASSERT_TRUE(isOpen(cell)) << x << "," << y;
                ASSERT_TRUE(isRoofed(cell)) << x << "," << y;
                ASSERT_EQ(cellKind(cell), 1) << x << "," << y;
                ASSERT_EQ(isWall(cell), 0) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(cellTexture(at(208, 224)), 17);
    EXPECT_EQ(cellTexture(at(230, 224)), 18);
    EXPECT_EQ(cellTexture(at(209, 224)), 22);
    EXPECT_EQ(cellTexture(at(222, 224)), 22);
    // The door: the open see-through front rows of the garage.
    EXPECT_TRUE(isOpen(at(215, 208)) && isSeeThrough(at(215, 208)) && !isRoofed(at(215, 208)));
    EXPECT_TRUE(isOpen(at(207, 220)) && isSeeThrough(at(207, 220)) && cellTexture(at(207, 220)) == 15);
    // The parked cab-company car in front of the garage, type 1, heading along +x.
    const uint32_t car = at(229, 205);
    EXPECT_TRUE(isVehicle(car));
    EXPECT_EQ(cellTexture(car), 1);
    EXPECT_TRUE(isMirrored(car));
    // The pillar beside the garage is built last and stands in the fence.
    EXPECT_EQ(cellTexture(at(206, 224)), 20);
    EXPECT_EQ(cellTexture(at(207, 225)), 20);
}

TEST_F(GeneratedCity, CentreLineMarksNeverSpillIntoTheNextColumn) {
    // A mark at y = 1024 would land on (x + 1, 0); real marks on row 0 sit at x mod 8 < 4.
    for (int32_t x = 1; x < 1023; ++x) {
        if (x >= 495 && x <= 528) continue;
        if (x % 8 >= 4) {
            ASSERT_NE(cellKind(at(x, 0)), 5) << x;
        }
    }
}

TEST(CityGenerator, SameTableGivesTheSameCity) {
    CityRecords records;
    RandomTable& randomTable = records.randomTable;
    auto first = std::make_unique<CityMap>();
    auto second = std::make_unique<CityMap>();
    auto other = std::make_unique<CityMap>();
    fillRandomTable(randomTable, 77);
    generateCity(*first, randomTable, records.angles);
    const int32_t cursorAfter = randomTable.cursor;
    fillRandomTable(randomTable, 77);
    generateCity(*second, randomTable, records.angles);
    EXPECT_EQ(randomTable.cursor, cursorAfter);
    EXPECT_EQ(cityHash(*first), cityHash(*second));
    // Any change to the order or the count of draws and stirs moves this hash.
    EXPECT_EQ(cityHash(*first), 0xb7d6b66e5ca67a39ull);
    fillRandomTable(randomTable, 78);
    generateCity(*other, randomTable, records.angles);
    EXPECT_NE(cityHash(*first), cityHash(*other));
}

TEST(CityBlocks, BlocksShrinkToFitTheCityAndTheTakenPlots) {
    struct Case {
        int32_t px, py, w, h;
        std::vector<std::pair<int32_t, int32_t>> taken;
        int32_t fittedW, fittedH;
    };
    const Case cases[] = {
        {3, 3, 3, 3, {}, 3, 3},
        {16, 5, 3, 2, {}, 1, 2}, // last plot column
        {5, 16, 2, 3, {}, 2, 1}, // last plot row
        {16, 16, 3, 3, {}, 1, 1},
        {15, 2, 3, 1, {}, 2, 1},
        {3, 3, 3, 3, {{4, 4}}, 1, 1}, // met at sx > px and sy > py: both shrink, twice
        {3, 3, 3, 3, {{5, 3}}, 2, 3}, // taken on the first row: only w shrinks
        {3, 3, 3, 3, {{3, 5}}, 3, 2}, // taken in the first column: only h shrinks
        {3, 3, 2, 2, {{4, 3}, {3, 4}}, 1, 1},
    };
    for (const Case& c : cases) {
        PlotGrid taken{};
        for (auto [x, y] : c.taken) taken[x][y] = true;
        int32_t w = c.w;
        int32_t h = c.h;
        fitBlock(taken, c.px, c.py, w, h);
        EXPECT_EQ(w, c.fittedW) << "plot " << c.px << "," << c.py;
        EXPECT_EQ(h, c.fittedH) << "plot " << c.px << "," << c.py;
    }
}

TEST(CityBlocks, LandmarkRules) {
    struct Case {
        int32_t w, h, u, cx, landmark;
    };
    const Case cases[] = {
        {2, 3, 10, 200, Hall},
        {2, 3, 11, 200, 0},    // too bright a facade for a hall, and h = 3 leaves no pillar
        {2, 3, 10, 641, Hall}, // 129 away from the highway's centre
        {2, 3, 10, 640, 0},    // 128 away: too near the highway
        {2, 3, 10, 383, Hall},
        {3, 2, 12, 200, Plaza},
        {3, 2, 13, 200, ParkingLot},
        {1, 2, 15, 200, RowOfBays},
        {1, 1, 12, 200, Pillar},
        {1, 1, 13, 200, 0},
        {3, 3, 1, 200, ParkingLot},
        {2, 2, 12, 900, Pillar},
        {2, 1, 5, 384, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseLandmark(c.w, c.h, c.u, c.cx), c.landmark)
            << c.w << "x" << c.h << " u " << c.u << " cx " << c.cx;
    }
}

TEST(CityBlocks, FourthCornerIsAnObstacleOrACrossing) {
    // Every draw 0.9: a 3 x 3 block, chance(3) false. Every draw 0.1: a 1 x 1 block, chance(3) true.
    struct Case {
        float draw;
        int32_t w;
        bool crossing;
    };
    for (const Case& c : {Case{0.9f, 3, false}, Case{0.1f, 1, true}}) {
        auto city = plainGroundCity();
        CityRecords records;
        fillRandomTableWith(records.randomTable, c.draw);
        PlotGrid taken{};
        BuildSite site{*city, records.randomTable, records.angles};
        buildBlock(site, taken, 2, 2);
        const int32_t x1 = 80;
        const int32_t x2 = x1 + 64 * c.w - 33;
        EXPECT_EQ(cellTexture(mapCell(*city, x1, x1)), c.draw > 0.5f ? 5 : 1);
        EXPECT_EQ(taken[2][2], true);
        EXPECT_EQ(taken[1 + c.w][1 + c.w], true);
        for (auto [x, y] : {std::pair{x1 - 4, x1 - 4}, {x2 + 4, x1 - 4}, {x1 - 4, x2 + 4}}) {
            EXPECT_EQ(cellTexture(mapCell(*city, x, y)), 24) << x << "," << y;
            EXPECT_EQ(cellKind(mapCell(*city, x, y)), 2);
            EXPECT_FALSE(isOpen(mapCell(*city, x, y)));
        }
        const uint32_t obstacle = mapCell(*city, x2 + 4, x2 + 4);
        const uint32_t pillar = mapCell(*city, x2 + 5, x2 + 5);
        if (c.crossing) {
            EXPECT_TRUE(isOpen(obstacle));
            EXPECT_EQ(cellTexture(pillar), 24);
            EXPECT_EQ(isSeeThrough(pillar), false);
            EXPECT_EQ(cellTexture(mapCell(*city, x2 + 6, x2 + 6)), 24);
            EXPECT_EQ(cellKind(mapCell(*city, x2 + 9, x2 + 2)), 0); // zebra stripe
            EXPECT_EQ(cellKind(mapCell(*city, x2 + 10, x2 + 2)), 3);
        } else {
            EXPECT_EQ(cellTexture(obstacle), 24);
            EXPECT_TRUE(isSeeThrough(obstacle));
            EXPECT_TRUE(isOpen(pillar));
        }
        // Kerb, gutter and the dashed centre line along the top edge.
        EXPECT_EQ(cellKind(mapCell(*city, x1, x1 - 6)), 0);
        EXPECT_EQ(cellKind(mapCell(*city, x1, x1 - 7)), 2);
        EXPECT_EQ(cellKind(mapCell(*city, 83, x1 - 16)), 5);
        EXPECT_EQ(cellKind(mapCell(*city, 84, x1 - 16)), 3);
        EXPECT_EQ(cellKind(mapCell(*city, 83, x2 + 17)), 5);
    }
}

} // namespace
