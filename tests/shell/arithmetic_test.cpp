// Poses over the angle tables, and the random table's ring.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "core/angle_tables.h"
#include "core/pose.h"
#include "core/random_table.h"

namespace {
// Each test builds its own tables (the fixture's name is the suite's, so the record's type is
// named from the global scope).
class AngleTables : public ::testing::Test {
protected:
    // Building the tables anew for each test keeps one test from depending on another; turn and
    // advance take them as an argument.
    void SetUp() override { buildAngleTables(angleTables); }
    ::AngleTables angleTables;
};

// One call of turn and the pose expected from it. The angles are in tenths of a degree, 3600 to a
// full turn, while the amount to turn by is in degrees.
struct TurnCase {
    float startAngle;
    float degrees;
    float angle;
    int32_t index;
    float edgeX;
    float edgeY;
};

// The turn is multiplied by 10, added, and corrected by 3600 at most once: 3500 + 200 = 3700
// becomes 100. The index drops the fraction, so 1234.75 reads row 1234. Each edge value is 1 where
// the direction is above zero and -0.001 otherwise, zero included.
TEST_F(AngleTables, TurnWrapsOnceAndPicksTheTableRow) {
    const TurnCase cases[] = {
        {0.0f, -0.05f, 3599.5f, 3599, 1.0f, -0.001f},
        {0.0f, 90.0f, 900.0f, 900, 1.0f, 1.0f},          // cosine row 900 is 7.75e-6, not 0
        {0.0f, 180.0f, 1800.0f, 1800, -0.001f, -0.001f}, // sine row 1800 is slightly negative
        {0.0f, 0.0f, 0.0f, 0, 1.0f, -0.001f},            // sine row 0 is exactly 0
        {3599.5f, 0.05f, 0.0f, 0, 1.0f, -0.001f},        // 3600 folds back to 0
        {3500.0f, 20.0f, 100.0f, 100, 1.0f, 1.0f},
        {1234.75f, 0.0f, 1234.75f, 1234, -0.001f, 1.0f},
    };
    for (const TurnCase& c : cases) {
        Pose pose;
        pose.angle = c.startAngle;
        turn(pose, c.degrees, angleTables);
        SCOPED_TRACE(testing::Message() << c.startAngle << " turned by " << c.degrees);
        EXPECT_FLOAT_EQ(pose.angle, c.angle);
        EXPECT_EQ(pose.index, c.index);
        // The directions are compared exactly, since they must be the table's own entries, while
        // the computed angle above may differ by rounding.
        EXPECT_EQ(pose.dirX, angleTables.cosine[c.index]);
        EXPECT_EQ(pose.dirY, angleTables.sine[c.index]);
        EXPECT_EQ(pose.edgeX, c.edgeX);
        EXPECT_EQ(pose.edgeY, c.edgeY);
    }
}

TEST_F(AngleTables, AnOversizedTurnStillReadsInsideTheTables) {
    Pose pose;
    turn(pose, -400.0f, angleTables); // one correction leaves the angle at -400
    EXPECT_FLOAT_EQ(pose.angle, -400.0f);
    // The angle itself stays at -400, but the row is folded into the table: 3600 - 400 = 3200.
    EXPECT_EQ(pose.index, 3200);
    EXPECT_EQ(pose.dirX, angleTables.cosine[3200]);
}

// Exact values would give a cosine of 0 at row 900 and a sine of 0 at row 1800. Replacing the
// running sum by a direct formula would lose these small errors, and with them the edge signs that
// TurnWrapsOnceAndPicksTheTableRow expects.
TEST_F(AngleTables, TablesCarryTheSinglePrecisionDrift) {
    EXPECT_EQ(angleTables.cosine[0], 1.0f);
    EXPECT_EQ(angleTables.sine[0], 0.0f);
    EXPECT_NEAR(angleTables.cosine[900], 7.75e-6, 1e-8);
    EXPECT_EQ(angleTables.sine[900], 1.0f);
    EXPECT_NEAR(angleTables.sine[1800], -6.77e-5, 1e-7);
    // Row 900 is the cosine of 15.7078857 / 10, the running single-precision sum.
    EXPECT_EQ(angleTables.cosine[900], static_cast<float>(std::cos(static_cast<double>(15.7078857f) / 10.0)));
}

// Turning by 30 degrees selects row 300. The step of 2 scales both the movement along that row's
// direction and the growth of z, which is 0.5 x 2 = 1, and the heading stays as it was.
TEST_F(AngleTables, AdvanceMovesAlongTheHeadingAndGrowsZ) {
    Pose pose;
    pose.x = 10.0f;
    pose.y = 20.0f;
    pose.zRate = 0.5f;
    turn(pose, 30.0f, angleTables);
    Pose before = pose;
    advance(pose, 2.0f, angleTables);
    EXPECT_FLOAT_EQ(pose.x, 10.0f + 2.0f * angleTables.cosine[300]);
    EXPECT_FLOAT_EQ(pose.y, 20.0f + 2.0f * angleTables.sine[300]);
    EXPECT_FLOAT_EQ(pose.z, 1.0f);
    EXPECT_EQ(pose.angle, before.angle);
    EXPECT_EQ(pose.index, before.index);
    EXPECT_EQ(pose.dirX, before.dirX);
}

TEST(PoseMeasures, HeadingUsesTheShortPiAndSpeedIsTheVelocityLength) {
    Pose pose;
    pose.angle = 900.0f;
    // A quarter turn with full precision would be about 1.5707963, so the exact comparison fails
    // if a more precise pi is put in.
    EXPECT_EQ(headingRadians(pose), 1.5707951f);
    pose.angle = 0.0f;
    EXPECT_EQ(headingRadians(pose), 0.0f);
    pose.vx = 3.0f;
    pose.vy = -4.0f;
    EXPECT_EQ(speed(pose), 5.0f);
}

// Entry i holds i/256, which a float stores exactly, so the value drawn tells which entry was
// read.
RandomTable countingTable() {
    RandomTable table;
    for (int32_t i = 0; i < 256; ++i) table.entries[i] = static_cast<float>(i) / 256.0f;
    return table;
}

TEST(RandomTableRing, DrawsStartAtEntryOneAndReachEntryZeroOnTheLastOfTheRing) {
    RandomTable table = countingTable();
    EXPECT_EQ(next(table), 1.0f / 256.0f);
    // These 254 draws bring the cursor to 255. The next moves it to 256, whose low eight bits are
    // 0, so entry 0 is read last while the cursor itself keeps counting.
    for (int32_t i = 2; i < 256; ++i) next(table);
    EXPECT_EQ(next(table), 0.0f);
    EXPECT_EQ(table.cursor, 256);
}

// The step past INT32_MAX has to wrap to INT32_MIN; plain signed addition would be undefined
// there.
TEST(RandomTableRing, TheCursorWrapsAtTheTopOfItsRange) {
    RandomTable table = countingTable();
    table.cursor = INT32_MAX;
    EXPECT_EQ(next(table), 0.0f); // INT32_MIN AND 255 is 0
    EXPECT_EQ(table.cursor, INT32_MIN);
}

// The cursor grows by its own remainder: 25 leaves 12 and goes to 37, while multiples of 13 such
// as 26 stay put.
TEST(RandomTableRing, StirJumpsByTheCursorModulo13) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {13, 13}, {26, 26}, {14, 15}, {25, 37}, {300, 301}};
    for (auto [from, to] : cases) {
        RandomTable table;
        table.cursor = from;
        stir(table);
        EXPECT_EQ(table.cursor, to) << "from " << from;
    }
}

TEST(RandomTableRing, ChanceOfOneIsAlwaysTrueAndLargerChancesFollowTheDraw) {
    RandomTable table = countingTable();
    // 300 draws go once round all 256 entries and beyond, so the result holds for the largest
    // entry, 255/256, too.
    for (int32_t i = 0; i < 300; ++i) EXPECT_TRUE(chance(table, 1));
    // next moves the cursor before reading, so 62 makes entry 63 the first one drawn.
    table.cursor = 62;
    EXPECT_TRUE(chance(table, 4));  // entry 63: 63/256 x 4 is just below 1
    EXPECT_FALSE(chance(table, 4)); // entry 64: exactly 1
    EXPECT_EQ(table.cursor, 64);
}

// The entry is picked from 3 times the first number plus 5 times the second, cut to eight bits,
// and the cursor plays no part. The same pair therefore gives the same answer until the table
// changes.
TEST(RandomTableRing, CoinReadsTheMixedEntryWithoutMovingAndRoundsHalfDown) {
    RandomTable table = countingTable();
    table.entries[8] = 0.5f;
    table.entries[253] = 0.75f;
    table.cursor = 42;
    EXPECT_EQ(coin(table, 1, 1), 0);  // (3 + 5) AND 255 = 8; 0.5 rounds to even
    EXPECT_EQ(coin(table, -1, 0), 1); // -3 AND 255 = 253
    table.entries[8] = 0.5000001f;
    EXPECT_EQ(coin(table, 1, 1), 1);
    EXPECT_EQ(coin(table, 1, 1), 1);
    EXPECT_EQ(table.cursor, 42);
    // The products no longer fit in 32 bits here; the test asks only that both calls agree.
    EXPECT_EQ(coin(table, INT32_MAX, INT32_MAX), coin(table, INT32_MAX, INT32_MAX));
}

// All calls share one generator, so equal tables show that its earlier state has no influence on a
// new seed.
TEST(RandomTableRing, SeedingRefillsTheRingReproduciblyBelowOne) {
    RandomTable first, second, other;
    GeneralRandom general;
    seed(first, general, 1234.5);
    // A moved cursor shows that seeding resets it to 0 as well as refilling the entries.
    first.cursor = 99;
    seed(first, general, 1234.5);
    seed(second, general, 1234.5);
    seed(other, general, 1234.5 + 1.0 / 1024.0);
    EXPECT_EQ(first.cursor, 0);
    EXPECT_EQ(first.entries, second.entries);
    EXPECT_NE(first.entries, other.entries);
    for (float entry : first.entries) {
        EXPECT_GE(entry, 0.0f);
        // A draw of 1 would make chance(table, 1) false, so the upper bound is strict.
        EXPECT_LT(entry, 1.0f);
    }
}
} // namespace
