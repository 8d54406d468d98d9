// Cell builders, flag tests and map operations of the city grid.
#include <gtest/gtest.h>

#include <memory>
#include "core/city_map.h"
#include "core/random_table.h"

namespace {

// Pins down the bit layout of a city cell and the map operations built on it. The cell tests work
// on loose 32-bit words: the kind in the lowest three bits, a five-bit texture above it, flags in
// the rest of the low half and texture slots in the upper half. The map tests start from a fresh
// grid in which every cell holds the same ground word, so a cell that differs was written by the
// test or by the call it checks.
std::unique_ptr<CityMap> groundCity() {
    auto city = std::make_unique<CityMap>();
    uint32_t ground = 0;
    makeGround(ground);
    std::fill(city->cells.begin(), city->cells.end(), ground);
    return city;
}

TEST(CityCell, BuildersStartFromGroundButKeepTheTextureSlots) {
    // The word starts with flags and a kind that a wall must not keep, so anything makeWall leaves
    // behind in the low half shows. Texture 9 and kind 7 give 9 * 8 + 7 = 79 there, next to the
    // wall flag.
    uint32_t cell = 0xABCD0000u | cellPickup | cellRoofed | cellVehicle | 5u;
    makeWall(cell, 9);
    EXPECT_EQ(cell, 0xABCD0000u | cellWall | (9u << 3) | 7u);
    EXPECT_EQ(isWall(cell), 1);
    EXPECT_FALSE(isOpen(cell));
    EXPECT_FALSE(isRoofed(cell));
    EXPECT_EQ(isPickup(cell), 0);

    makeGround(cell);
    EXPECT_EQ(cell, 0xABCD0000u | cellOpen | 3u);

    // A driveable overhead sign, and the fence it becomes once closed.
    makeSeeThroughWall(cell, 25);
    // Open and wall may be set together, so isWall alone does not say that a cell blocks.
    EXPECT_TRUE(isOpen(cell));
    EXPECT_EQ(isWall(cell), 1);
    EXPECT_TRUE(isSeeThrough(cell));
    EXPECT_EQ(cellKind(cell), 3);
    EXPECT_EQ(cellTexture(cell), 25);
    setFlag(cell, cellOpen, false);
    EXPECT_FALSE(isOpen(cell));
    EXPECT_TRUE(isSeeThrough(cell));
}

TEST(CityCell, VehicleCellKeepsKindStampFlagsAndSlots) {
    uint32_t cell = 0x0C070000u | cellOpen | cellMirrored | cellPickup | cellRoofed | 7u;
    makeVehicleCell(cell, 8, true);
    EXPECT_EQ(cell,
              0x0C070000u | cellMirrored | cellPickup | cellRoofed | cellVehicle | cellTall | cellWall |
                  cellSeeThrough | (8u << 3) | 7u);
    EXPECT_FLOAT_EQ(heightFactor(cell), 0.76f);
    // Stamping again as not tall has to clear the flag the first call set.
    makeVehicleCell(cell, 3, false);
    EXPECT_EQ(cell & cellTall, 0u);
    EXPECT_FLOAT_EQ(heightFactor(cell), 0.82f);
    EXPECT_TRUE(isMirrored(cell));
    // A set pickup flag is answered as 64, not 1, so test it against zero.
    EXPECT_EQ(isPickup(cell), 64);
}

TEST(CityCell, FieldsWrapAndFlagsAreNotAddedTwice) {
    uint32_t cell = 0;
    // Values too large for their field lose the high bits: 33 = 32 + 1 leaves texture 1, and 9 = 8
    // + 1 leaves kind 1. Nothing spills into the neighbouring field.
    setTexture(cell, 33);
    setKind(cell, 9);
    EXPECT_EQ(cellTexture(cell), 1);
    EXPECT_EQ(cellKind(cell), 1);
    setFlag(cell, cellPickup, true);
    const uint32_t once = cell;
    setFlag(cell, cellPickup, true);
    EXPECT_EQ(cell, once);
    setFlag(cell, cellPickup, false);
    setFlag(cell, cellPickup, false);
    EXPECT_EQ(cell, once & ~cellPickup);

    const uint8_t colours[8] = {22, 25, 26, 27, 160, 151, 9, 2};
    for (int32_t kind = 0; kind < 8; ++kind) {
        setKind(cell, kind);
        EXPECT_EQ(groundColour(cell), colours[kind]) << "kind " << kind;
    }
}

TEST(CityMapOps, BlockedAtPointTestsTheCellUnderThePoint) {
    // The point is cut down to its cell: 12.9 is still in column 12, while 13.0 is already the
    // next one.
    auto city = groundCity();
    makeWall(mapCell(*city, 12, 0), 3);
    EXPECT_TRUE(blockedAtPoint(*city, 12.9f, 0.5f));
    EXPECT_EQ(blockingAt(*city, 12.9f, 0.5f).cell, &mapCell(*city, 12, 0));
    EXPECT_FALSE(blockedAtPoint(*city, 13.0f, 0.5f));
    const Blocking open = blockingAt(*city, 13.0f, 0.5f);
    EXPECT_FALSE(open.blocked);
    EXPECT_EQ(open.cell, nullptr);
}

TEST(CityMapOps, PointsOffTheGridAreBorderWallAndNeverTouchTheGrid) {
    auto city = groundCity();
    const CityCells before = city->cells;
    // Valid columns and rows run from 0 to 1023. The -0.5 matters most: cut towards zero it would
    // become column 0, which is open ground.
    for (auto [x, y] : {std::pair{-0.5f, 10.0f}, {1024.0f, 10.0f}, {10.0f, -3.0f}, {10.0f, 1500.0f}}) {
        EXPECT_TRUE(blockedAtPoint(*city, x, y)) << x << "," << y;
        // Blocked by the border wall, which is no cell of the grid for the cab to open.
        const Blocking blocking = blockingAt(*city, x, y);
        EXPECT_TRUE(blocking.blocked);
        EXPECT_EQ(blocking.cell, nullptr);
    }
    EXPECT_EQ(cellTexture(*outsideWallCell()), 21);
    uint32_t built = 0;
    makeWall(built, 21);
    EXPECT_EQ(outsideWall, built);
    EXPECT_EQ(city->cells, before);
}

// Runs stir itself to find the expected cursor, so the cases count stirs without knowing how far
// one moves it.
int32_t cursorAfterStirs(int32_t cursor, int32_t stirs) {
    RandomTable table;
    table.cursor = cursor;
    for (int32_t i = 0; i < stirs; ++i) stir(table);
    return table.cursor;
}

TEST(CityMapOps, FillRectangleCopiesInclusiveAndStirsOncePerColumn) {
    struct Case {
        int32_t x1, y1, x2, y2;
        int32_t cellsWritten;
        int32_t stirs;
    };
    // In the fifth case columns -2 to 1 stir four times, but only columns 0 and 1 are on the grid,
    // with two rows each: 4 cells. In the last, columns 1020 to 1023 and rows 1022 to 1023 give 8
    // cells, and all six columns stir.
    const Case cases[] = {
        {10, 20, 12, 21, 6, 3}, // inclusive corners
        {10, 20, 10, 20, 1, 1}, // one cell
        {12, 20, 10, 25, 0, 0}, // empty x range: nothing at all
        {10, 25, 13, 20, 0, 4}, // empty y range: stirs anyway
        {-2, 5, 1, 6, 4, 4},    // columns off the grid are skipped but still stirred
        {1020, 1022, 1025, 1030, 8, 6},
    };
    for (const Case& c : cases) {
        auto city = groundCity();
        RandomTable randomTable;
        randomTable.cursor = 1;
        uint32_t wall = 0;
        makeWall(wall, 4);
        fillRectangle(*city, randomTable, wall, c.x1, c.y1, c.x2, c.y2);
        int32_t written = 0;
        for (uint32_t cell : city->cells) written += cell == wall ? 1 : 0;
        EXPECT_EQ(written, c.cellsWritten) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(randomTable.cursor, cursorAfterStirs(1, c.stirs)) << c.x1 << "," << c.y1;
        // Only the first case writes six cells; its far corner is filled and the cells just beyond
        // are not.
        if (c.cellsWritten == 6) {
            EXPECT_EQ(mapCell(*city, 12, 21), wall);
            EXPECT_NE(mapCell(*city, 13, 21), wall);
            EXPECT_NE(mapCell(*city, 12, 22), wall);
        }
    }
}

TEST(CityMapOps, ClearPickupMarksRemovesOnlyThePickupFlag) {
    auto city = groundCity();
    // The first and last cells of the grid catch a loop that starts late or stops early.
    mapCell(*city, 0, 0) |= cellPickup;
    mapCell(*city, 1023, 1023) |= cellPickup | cellRoofed;
    mapCell(*city, 500, 3) |= cellPickup;
    clearPickupMarks(*city);
    uint32_t ground = 0;
    makeGround(ground);
    EXPECT_EQ(mapCell(*city, 0, 0), ground);
    EXPECT_EQ(mapCell(*city, 1023, 1023), ground | cellRoofed);
    EXPECT_EQ(mapCell(*city, 500, 3), ground);
}

} // namespace
