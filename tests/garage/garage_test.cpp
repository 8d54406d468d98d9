// The garage's prices and refusals, stepping between hotspots and the cheat code.
#include <gtest/gtest.h>
#include <set>
#include "garage/garage.h"
#include "garage/garage_offer.h"
#include "garage/garage_screen.h"
#include "core/random_table.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// Plays the garage by sending action codes to one screen state and reading back its message, its
// selection and the money, stars and car parts in the session. The selection counts entries from
// 1, while the entry table is indexed from 0, so entry 2 is garageEntries[1]. The entries are
// built before each test, since the offers are worked out from them. Replies drawn at random are
// checked against the set of possible lines.
class GarageTest : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        buildGarageEntries(art);
        seedGeneralRandom(general, 1.0);
    }
    // The actions go one by one to the same screen, so the selection and the code history carry
    // over between calls within a test.
    void act(std::initializer_list<int32_t> actions) {
        for (int32_t action : actions) handleGarageAction(ui, state, session, randomTable, general, action);
    }
    GarageScreen state;
};

TEST_F(GarageTest, EntriesPointAtTheirUpgradesAndGauges) {
    // The entry holds a pointer to a member, so it names which stage to raise without being tied
    // to one car.
    EXPECT_EQ(art.garageEntries[1].upgradeStage, &CarState::turboStage);
    EXPECT_EQ(art.garageEntries[4].upgradeStage, &CarState::brakeStage);
    EXPECT_EQ(art.garageEntries[5].upgradeStage, &CarState::radiatorStage);
    EXPECT_EQ(art.garageEntries[9].upgradeStage, &CarState::tireStage);
    EXPECT_EQ(art.garageEntries[3].repairGauge, 1);
    EXPECT_EQ(art.garageEntries[6].repairGauge, 2);
    EXPECT_EQ(art.garageEntries[7].repairGauge, 3);
    EXPECT_EQ(art.garageEntries[10].label.view(), "Save and exit");
    EXPECT_EQ(art.garageEntries[2].hotspotX, 167);
    EXPECT_EQ(art.garageEntries[2].hotspotY, 110);
}

TEST_F(GarageTest, OffersByKindOfEntry) {
    // Fuel costs the rounded percentage used: 0.426 gives 43, shown as 57% full. Body wear costs 5
    // for each percent, so 0.3 gives 150, and 0.004 rounds to 0 and is free. The turbo's next
    // stage costs 200 times its number, while the stars needed double from 20 to 40 to 80.
    struct Case {
        int entry;
        float fuel, body;
        int8_t turbo;
        int cost, stars;
        const char* info;
    } cases[] = {
        {8, 0.426f, 0, 0, 43, 0, "57% full"},
        {8, 0.0f, 0, 0, 0, 0, "100% full"},
        {4, 0, 0.3f, 0, 150, 0, "30% worn"},
        {4, 0, 0.004f, 0, 0, 0, "0% worn"},
        {2, 0, 0, 0, 200, 20, "stage 1"},
        {2, 0, 0, 1, 400, 40, "stage 2"},
        {2, 0, 0, 2, 600, 80, "stage 3"},
        {2, 0, 0, 3, 0, 0, "(maxed out)"},
        {3, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // All three values are written for each case, because the session is not reset between
        // them.
        session.car.fuelUsed = c.fuel;
        session.car.bodyDamage = c.body;
        session.car.turboStage = c.turbo;
        GarageOffer offer = garageOffer(art.garageEntries[c.entry - 1], session.car);
        EXPECT_EQ(offer.cost, c.cost) << c.entry << " " << c.info;
        EXPECT_EQ(offer.starsNeeded, c.stars) << c.entry << " " << c.info;
        EXPECT_EQ(offer.info, c.info);
    }
}

TEST_F(GarageTest, EnteringSelectsGoToWorkAndTurningWraps) {
    EXPECT_EQ(state.selected, 3);
    EXPECT_EQ(state.message, "this is your garage! take a look around.");
    act({TurnLeft, TurnLeft});
    EXPECT_EQ(state.selected, 1);
    // Stepping left from the first entry wraps to the last, 11, and one step right comes back to
    // 1.
    act({TurnLeft});
    EXPECT_EQ(state.selected, 11);
    act({TurnRight});
    EXPECT_EQ(state.selected, 1);
    EXPECT_EQ(sound.channels[4].keyOn, -1); // each step beeps
    EXPECT_FALSE(state.leaving);
}

TEST_F(GarageTest, RefusesWithoutStarsOrMoney) {
    state.selected = 2;
    session.car.turboStage = 1;
    // One star short of the 40 needed, with more than the price of 400 in hand, so the stars alone
    // cause the refusal.
    session.totalStars = 39;
    session.score = 1000;
    act({Select});
    EXPECT_EQ(state.message, "you need 40 stars to unlock this stage.");
    EXPECT_EQ(session.car.turboStage, 1);
    EXPECT_EQ(session.score, 1000);

    session.totalStars = 40;
    // Now the stars suffice and the money is one short of 400.
    session.score = 399;
    act({Select});
    std::set<std::string> broke = {
        "you are broke, bro!", "come back when you get any cash!", "no deal!", "you need to work some more!"};
    EXPECT_TRUE(broke.count(state.message)) << state.message;
    EXPECT_EQ(session.car.turboStage, 1);
    EXPECT_EQ(session.score, 399);
}

TEST_F(GarageTest, BuyingPaysRaisesAndRings) {
    state.selected = 2;
    session.car.turboStage = 1;
    session.totalStars = 40;
    session.score = 500;
    act({Select});
    EXPECT_EQ(session.score, 100);
    EXPECT_EQ(session.car.turboStage, 2);
    std::set<std::string> replies = {"that was $400!", "consider it done!", "a fine choice.", "yes, very well."};
    EXPECT_TRUE(replies.count(state.message)) << state.message;
    EXPECT_EQ(sound.channels[5].keyOn, -1);
    EXPECT_EQ(sound.channels[5].frequency, 400.0);

    session.car.turboStage = 3; // maxed out: free, and stays at 3
    act({Select});
    EXPECT_EQ(session.car.turboStage, 3);
    EXPECT_EQ(session.score, 100);
}

TEST_F(GarageTest, RepairsResetTheGauge) {
    state.selected = 8;
    session.car.fuelUsed = 0.426f;
    session.score = 50;
    act({Select});
    // The refill costs 43, which leaves 7 of the 50.
    EXPECT_EQ(session.score, 7);
    EXPECT_EQ(session.car.fuelUsed, 0.0f);
    state.selected = 4;
    session.car.bodyDamage = 0.004f; // rounds to 0: free, and still reset
    act({Select});
    EXPECT_EQ(session.car.bodyDamage, 0.0f);
    EXPECT_EQ(session.score, 7);
}

TEST_F(GarageTest, GoToWorkNeedsFuel) {
    // The gauge holds the share used, so 1.0 is an empty tank. The selection is still the starting
    // one, go to work.
    session.car.fuelUsed = 1.0f;
    act({Select});
    EXPECT_EQ(state.message, "you have no gas to run, yo!");
    EXPECT_FALSE(state.leaving);
    session.car.fuelUsed = 0.5f;
    act({Select});
    EXPECT_TRUE(state.leaving);
    EXPECT_TRUE(state.goToWork);
}

TEST_F(GarageTest, SaveAndExitOrEscapeLeaveWithoutWork) {
    state.selected = 11;
    act({Select});
    EXPECT_TRUE(state.leaving);
    EXPECT_FALSE(state.goToWork);

    // A fresh screen is needed, as the first one is already leaving. Escape also moves the
    // selection to entry 11, as if save and exit had been chosen.
    GarageScreen other;
    handleGarageAction(ui, other, session, randomTable, general, Exit);
    EXPECT_TRUE(other.leaving);
    EXPECT_FALSE(other.goToWork);
    EXPECT_EQ(other.selected, 11);
}

TEST_F(GarageTest, CheatCodeAndExitInTheMiddleOfIt) {
    act({TurnRight, TurnRight, Accelerate, TurnLeft, Brake});
    const std::string half = state.codeHistory;
    // The history keeps eight characters with the newest at the end, so the five actions so far
    // follow three older ones.
    EXPECT_EQ(half.substr(3), "RRULD");
    // Exit is tried on a copy, so the half-entered code in the first screen can still be finished.
    // Exit itself adds no letter to the history.
    GarageScreen copy = state;
    handleGarageAction(ui, copy, session, randomTable, general, Exit);
    EXPECT_EQ(copy.codeHistory, half);
    EXPECT_TRUE(copy.leaving);

    // These add LUD to RRULD, which completes the code.
    act({TurnLeft, Accelerate, Brake});
    EXPECT_EQ(state.codeHistory, "RRULDLUD");
    EXPECT_EQ(session.score, 10000);
    EXPECT_EQ(session.totalStars, 99);
    EXPECT_EQ(session.totalTrips, 20);
    EXPECT_EQ(state.message, "cheating is not very cash money of you.");
}

TEST_F(GarageTest, OtherActionsRecordAQuestionMark) {
    act({Wiper, Handbrake});
    EXPECT_EQ(state.codeHistory.substr(6), "??");
}

} // namespace
