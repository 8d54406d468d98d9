// The career statistics lines and their layout on both screens.
#include <gtest/gtest.h>
#include "garage/career_stats.h"
#include "shell/score_screen.h"

// Fills a career record by hand and compares the text lines made from it, then checks where they
// go on a 320x200 and a 640x480 screen.
TEST(CareerStats, Lines) {
    SessionState career;
    career.clockMinutes = 12;
    career.clockSeconds = 7.9f;
    career.totalTrips = 3;
    career.totalStars = 13;
    career.score = 250;
    career.topSpeed = 131;
    career.car.turboStage = 2;
    career.car.tireStage = 1;
    career.car.bodyDamage = 0.259f;
    career.car.brakeDamage = 0.0f;
    // The used share is cut to 99% and taken from 100, so a tank with 0.1% left still reads 1%
    // full.
    career.car.fuelUsed = 0.999f;
    auto lines = careerStatsLines(career);
    EXPECT_EQ(lines[0], "game time: 12 min, 7 sec");
    EXPECT_EQ(lines[3], "average rating: 4.3");
    EXPECT_EQ(lines[4], "money in bank: $250");
    EXPECT_EQ(lines[5], "---");
    EXPECT_EQ(lines[6], "top speed: 131km/h");
    EXPECT_EQ(lines[7], "turbo: stage 2/3");
    EXPECT_EQ(lines[8], "tires: stage 1/3");
    EXPECT_EQ(lines[11], "bodywork damage: 25%");
    EXPECT_EQ(lines[12], "brake sys. damage: 0%");
    EXPECT_EQ(lines[13], "fuel tank: 1% full");
    career.car.fuelUsed = 0.0f;
    // With no trips there is nothing to divide the stars by, and the line shows a plain 0.
    career.totalTrips = 0;
    lines = careerStatsLines(career);
    EXPECT_EQ(lines[13], "fuel tank: 100% full");
    EXPECT_EQ(lines[3], "average rating: 0");
}

TEST(CareerStats, LayoutOnBothScreens) {
    // Both tops centre 14 rows: (200 - 14 x 11) / 2 = 23 and (480 - 14 x 18) / 2 = 114.
    CareerStatsLayout small = careerStatsLayout(320, 200);
    EXPECT_EQ(small.spacing, 11);
    EXPECT_EQ(small.top, 23);
    EXPECT_EQ(small.left, 10);
    CareerStatsLayout large = careerStatsLayout(640, 480);
    EXPECT_EQ(large.spacing, 18);
    EXPECT_EQ(large.top, 114);
    EXPECT_EQ(large.left, 170);
}
