// A scripted two-minute arcade drive from the garage: the cab starts its engine, drives up the
// avenue, stops in the flashing square of a parcel, carries it to its destination, waits for the
// clock to run out and leaves the score screen. The result is what the rules make of that script.
#include <cstdio>
#include <filesystem>
#include <vector>
#include <unistd.h>
#include "scenario_fixture.h"
#include "shell/score_screen.h"

namespace {

constexpr int32_t keyS = 31, keyUp = 72, keyDown = 80, keyEnter = 28;

struct KeyEvent {
    uint64_t frame; // the drive frame whose key poll first sees it
    int32_t scancode;
    int32_t press;
};

// Accelerate to about 0.55 cells a step, brake before the square, creep through it at under 0.1,
// and the same to the destination; then brake to a stop and wait. Written by the script planner
// (script_planner_test.cpp), like the list below.
const KeyEvent script[] = {
    {1, 31, 1},    {3, 31, 0},    {6, 72, 1},    {269, 72, 0},  {343, 72, 1},  {414, 72, 0},  {488, 72, 1},
    {560, 72, 0},  {634, 72, 1},  {705, 72, 0},  {779, 72, 1},  {850, 72, 0},  {924, 72, 1},  {959, 72, 0},
    {959, 80, 1},  {964, 80, 0},  {965, 80, 1},  {968, 80, 0},  {969, 80, 1},  {972, 80, 0},  {972, 72, 1},
    {973, 72, 0},  {973, 80, 1},  {980, 80, 0},  {980, 72, 1},  {981, 72, 0},  {981, 80, 1},  {989, 80, 0},
    {989, 72, 1},  {990, 72, 0},  {990, 80, 1},  {1000, 80, 0}, {1000, 72, 1}, {1001, 72, 0}, {1001, 80, 1},
    {1013, 80, 0}, {1013, 72, 1}, {1014, 72, 0}, {1014, 80, 1}, {1038, 80, 0}, {1038, 72, 1}, {1039, 72, 0},
    {1039, 80, 1}, {1066, 80, 0}, {1369, 72, 1}, {1622, 72, 0}, {1696, 72, 1}, {1767, 72, 0}, {1841, 72, 1},
    {1912, 72, 0}, {1986, 72, 1}, {2057, 72, 0}, {2096, 80, 1}, {2099, 80, 0}, {2100, 80, 1}, {2103, 80, 0},
    {2104, 80, 1}, {2106, 80, 0}, {2107, 80, 1}, {2110, 80, 0}, {2110, 72, 1}, {2111, 72, 0}, {2111, 80, 1},
    {2118, 80, 0}, {2118, 72, 1}, {2119, 72, 0}, {2119, 80, 1}, {2127, 80, 0}, {2127, 72, 1}, {2128, 72, 0},
    {2128, 80, 1}, {2138, 80, 0}, {2138, 72, 1}, {2139, 72, 0}, {2139, 80, 1}, {2151, 80, 0}, {2151, 72, 1},
    {2152, 72, 0}, {2152, 80, 1}, {2202, 80, 0}, {2513, 80, 1}, {2516, 80, 0}};

// Presents of the reveal transition before the drive's first frame.
constexpr uint64_t revealPresents = 70;

// Seed 201: up the avenue to the passenger of spot 5 waiting at (457, 240), and stop there; the
// passenger (who likes 0.705 cells a step) gets in at frame 949.
const KeyEvent toThePassenger[] = {{1, 31, 1},
                                   {3, 31, 0},
                                   {6, 72, 1},
                                   {168, 72, 0},
                                   {284, 72, 1},
                                   {340, 72, 0},
                                   {455, 72, 1},
                                   {511, 72, 0},
                                   {589, 80, 1},
                                   {595, 80, 0},
                                   {596, 80, 1},
                                   {607, 80, 0},
                                   {607, 72, 1},
                                   {608, 72, 0},
                                   {608, 80, 1},
                                   {647, 80, 0},
                                   {950, 80, 1},
                                   {953, 80, 0}};

void schedule(const KeyEvent& event) {
    uint64_t presents = revealPresents + event.frame - 1;
    if (event.press) headless::pressKeyAfterPresents(presents, event.scancode);
    else headless::releaseKeyAfterPresents(presents, event.scancode);
}

} // namespace

TEST(ArcadeScenario, ParcelTripFromTheGarageToTheScoreScreen) {
    // Spot 8 of this seed is a parcel waiting on the avenue at (461, 547) for (464, 951), fare 60.
    TestGame run;
    scenario::startGame(run, 320, 200, 17);
    headless::setTimeLimit(600);
    for (const KeyEvent& event : script) schedule(event);
    // Well after the clock has run out (two minutes, plus 12 s at pickup and 25 s at drop-off).
    headless::tapKeyAt(headless::nowSeconds() + 200, keyEnter);
    int32_t highScoresBefore = 0;
    for (const HighScoreEntry& entry : run.settings.highScores) highScoresBefore += entry.score == 85;

    // The score screen saves the settings: keep that out of the play folder.
    std::filesystem::path playFolder = std::filesystem::current_path();
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("cabrolix_scenario_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    runDrive(*run.game);
    bool saved = std::filesystem::exists("options.cfg");
    std::filesystem::current_path(playFolder);
    std::filesystem::remove_all(scratch);
    EXPECT_TRUE(saved);

    const SessionState& session = run.session;
    const PickupSpot& parcel = session.pickups[7];
    ASSERT_EQ(parcel.passengerType, 10);
    ASSERT_EQ(parcel.fare, 60);
    EXPECT_TRUE(parcel.done);
    EXPECT_TRUE(headless::scriptDone());
    EXPECT_FALSE(session.running);
    EXPECT_EQ(session.clockMinutes, 0);
    EXPECT_FLOAT_EQ(session.clockSeconds, 0);
    EXPECT_EQ(session.totalTrips, 1);
    EXPECT_EQ(session.totalStars, 5) << "a parcel that never hit anything keeps its five stars";
    EXPECT_EQ(session.meter, 0) << "the fare was paid out long before time ran out";
    // The fare, then floor(0 / 2) + 5 x 5 bonus points.
    EXPECT_EQ(session.score, 60 + 25);
    EXPECT_EQ(averageRatingText(session.totalStars, session.totalTrips), "5");
    // 120 s + floor(60 / 5) + 5 x 5 seconds at 50 frames a second, give or take the last frame
    // that the single-precision clock's rounding decides.
    EXPECT_NEAR(static_cast<double>(session.frameCounter), (120 + 12 + 25) * 50, 1.0);
    int32_t highScoresAfter = 0;
    for (const HighScoreEntry& entry : run.settings.highScores) highScoresAfter += entry.score == 85;
    EXPECT_EQ(highScoresAfter, highScoresBefore + 1) << "the score went into the table";
}

// A passenger kept waiting in a stopped cab complains every twelve seconds, but not while the
// map is shown: the comfort check belongs to the dashboard, which the map view replaces.
TEST(ArcadeScenario, NoComplaintsWhileTheMapIsShown) {
    constexpr int32_t keyTab = 15, keyEsc = 1;
    struct Case {
        bool map;
        int32_t stars;
        const char* message;
    };
    for (Case c : {Case{false, 4, "hurry up!"}, Case{true, 5, "I am getting a suspicious bag at the suburbs."}}) {
        TestGame run;
        scenario::startGame(run, 320, 200, 201);
        headless::setTimeLimit(300);
        double start = headless::nowSeconds();
        for (const KeyEvent& event : toThePassenger) schedule(event);
        if (c.map) {
            schedule({1000, keyTab, 1});
            schedule({1002, keyTab, 0});
        }
        // A complaint is due at frame 1549, 600 steps after the greeting; pause at frame 2100,
        // end the game from the pause menu, leave the score screen.
        schedule({2099, keyEsc, 1});
        schedule({2101, keyEsc, 0});
        headless::tapKeyAt(start + 50, keyEsc);
        headless::tapKeyAt(start + 60, keyEnter);
        std::filesystem::path playFolder = std::filesystem::current_path();
        std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("cabrolix_scenario_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        runDrive(*run.game);
        std::filesystem::current_path(playFolder);
        std::filesystem::remove_all(scratch);

        const SessionState& session = run.session;
        EXPECT_EQ(session.car.mapView != 0, c.map);
        EXPECT_EQ(session.currentTrip, 5) << "still aboard when the game was ended";
        EXPECT_EQ(session.tripStars, c.stars) << (c.map ? "map" : "street view");
        EXPECT_EQ(session.message.view(), c.message);
        // No trip finished: the bonus is half the fare still on the meter.
        EXPECT_EQ(session.score, 38);
    }
}
