// The pieces of a drive that decide numbers and texts: the score screen, the tow, the
// profiling bars and the session resets.
#include <gtest/gtest.h>
#include "shell/drive_profile.h"
#include "shell/menu_driver.h"
#include "shell/pause_menu.h"
#include "shell/score_screen.h"
#include "sound/sound_state.h"

namespace {
// Checks the calculations around a drive on plain records, without a screen or the headless
// machine. Score texts and bonus points come from stars, trips and the meter; leaving through the
// pause menu changes score, running flag and sound; phase times turn into percentages of the frame
// before; a reset clears part of a session. The tests build their own local records, call the
// function under test and compare the returned value or the changed fields, so they can run in any
// order.
TEST(ScoreScreen, AverageRatingIsCutToThreeCharacters) {
    struct Case {
        int32_t stars, trips;
        const char* text;
    };
    // 5 / 3 is 1.666 and gives "1.6", so the text is cut, not rounded. A whole average such as 15
    // / 3 drops its decimal point, and no trips give "0" even with 7 stars on record.
    const Case cases[] = {
        {13, 3, "4.3"},
        {15, 3, "5"},
        {0, 0, "0"},
        {7, 0, "0"},
        {10, 4, "2.5"},
        {5, 3, "1.6"},
        {1, 3, "0.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(averageRatingText(c.stars, c.trips), c.text) << c.stars << " / " << c.trips;
    }
}

TEST(ScoreScreen, BonusIsHalfTheRunningMeterPlusFivePerStar) {
    SessionState state;
    state.meter = 7;
    state.totalStars = 3;
    // Half of 7 is cut to 3 by whole-number division, and three stars add 15, so the bonus is 18.
    EXPECT_EQ(driveBonus(state), 3 + 15);
    state.totalStars = 0;
    state.meter = 0;
    EXPECT_EQ(driveBonus(state), 0);
}

TEST(ScoreScreen, LinesWriteNumbersWithoutBlanksAndTheUnitAttached) {
    SessionState state;
    state.score = 1234;
    state.totalTrips = 3;
    state.totalStars = 13;
    state.topSpeed = 187;
    // The bonus is printed as passed in. The final score line stays 1234 rather than 1299, so
    // scoreLines adds nothing up itself.
    auto lines = scoreLines(state, 65);
    EXPECT_EQ(lines[0], "bonus points: 65");
    EXPECT_EQ(lines[1], "final score: 1234");
    EXPECT_EQ(lines[2], "trips: 3");
    EXPECT_EQ(lines[3], "avg. rating: 4.3");
    EXPECT_EQ(lines[4], "top speed: 187km/h");
    SessionState empty;
    EXPECT_EQ(scoreLines(empty, 0)[3], "avg. rating: 0");
}

TEST(PauseMenu, LeavingACareerDrivePaysTheTowButNeverBelowZero) {
    struct Case {
        int8_t mode;
        int32_t score, after;
    };
    // Mode 2 pays 100: 250 becomes 150, 100 lands exactly on 0, and 60 stops at 0 instead of -40.
    // Mode 1 keeps its 60.
    const Case cases[] = {{2, 60, 0}, {2, 250, 150}, {2, 100, 0}, {1, 60, 60}};
    for (const Case& c : cases) {
        SessionState state;
        state.mode = c.mode;
        state.score = c.score;
        state.running = -1;
        SoundState sound;
        sound.channels[1].keyOn = -1; // the engine
        leaveDriveFromPause(state, sound);
        EXPECT_EQ(state.score, c.after) << "mode " << int(c.mode) << " from " << c.score;
        EXPECT_EQ(state.running, 0);
        EXPECT_EQ(sound.channels[1].keyOn, 0) << "the effects fall silent";
    }
}

TEST(DriveProfile, BarsAreSharesOfThePreviousFrame) {
    DriveProfile profile;
    startProfile(profile, 2.5);
    EXPECT_EQ(profile.labels[0].view(), "player");
    EXPECT_EQ(profile.labels[4].view(), "screen");
    // Against a 10 s frame even the longest phase below, 0.02 s, is 0.2 percent, so the first bars
    // floor to 0.
    EXPECT_EQ(profile.lastFrame, 10.0);
    EXPECT_EQ(profile.marks[0], 2.5); // the frame being measured started now
    // The first frame of a drive: phases of a normal frame against the 10 s start value.
    profile.durations = {0.012, 0.02, 0.004, 0.003, 0.001};
    for (int32_t phase = 1; phase <= 5; ++phase) EXPECT_EQ(phaseBar(profile, phase), 0) << phase;
    profile.lastFrame = 0.0625;
    // The values are exact binary fractions, so 0.03125 / 0.0625 is exactly 50 percent and cannot
    // floor to 49. Entry 0 belongs to phase 1.
    profile.durations = {0.03125, 0.015625, 5.0 / 1024.0, 0.0, 0.0625};
    EXPECT_EQ(phaseBar(profile, 1), 50);
    EXPECT_EQ(phaseBar(profile, 2), 25);
    EXPECT_EQ(phaseBar(profile, 3), 7); // 7.8 percent floors
    EXPECT_EQ(phaseBar(profile, 4), 0);
    EXPECT_EQ(phaseBar(profile, 5), 100);
}

TEST(SessionResets, ResetStatisticsClearsTheScoreStagesAndWearOnly) {
    SessionState state;
    state.frameCounter = 99;
    state.meter = 5;
    state.score = 700;
    state.totalTrips = 4;
    state.totalStars = 17;
    state.tripStars = 3;
    state.topSpeed = 160;
    state.car.turboStage = 3;
    state.car.radiatorStage = 2;
    state.car.brakeStage = 1;
    state.car.tireStage = 3;
    state.car.bodyDamage = 0.5f;
    state.car.brakeDamage = 0.25f;
    state.car.fuelUsed = 0.75f;
    // Engine temperature and clock are given values here because the reset must leave both alone.
    state.car.engineTemp = 2.0f;
    state.clockMinutes = 7;
    resetStatistics(state);
    EXPECT_EQ(state.frameCounter, 0u);
    EXPECT_EQ(state.meter + state.score + state.totalTrips + state.totalStars + state.tripStars + state.topSpeed, 0);
    EXPECT_EQ(state.car.turboStage + state.car.radiatorStage + state.car.brakeStage + state.car.tireStage, 0);
    EXPECT_EQ(state.car.bodyDamage + state.car.brakeDamage + state.car.fuelUsed, 0.0f);
    EXPECT_EQ(state.car.engineTemp, 2.0f);
    EXPECT_EQ(state.clockMinutes, 7);
    setClock(state, 3, 0);
    EXPECT_EQ(state.clockMinutes, 3);
    EXPECT_EQ(state.clockSeconds, 0.0f);
}
} // namespace
