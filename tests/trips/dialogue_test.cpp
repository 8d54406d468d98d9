// Passenger dialogue: scripted draws give the expected lines, in the expected order of draws.
#include <gtest/gtest.h>
#include <vector>
#include "trips/dialogue.h"
#include "trips/dialogue_tables.h"

namespace {

// Gives the scripted rows in turn (0 once the script runs out) and records every table size asked.
struct ScriptedDraws final : DialogueDraws {
    // Rows are handed out as written and not checked against the table size asked for, so a script
    // must keep each row inside the table it is meant for.
    std::vector<int32_t> rows;
    bool chanceResult = false;
    std::vector<int32_t> asked; // table sizes, 0 for the chance
    size_t next = 0;
    int32_t pick(int32_t n) override {
        asked.push_back(n);
        // Past the end of the script the draw is row 0 and next stays put, which is why a case may
        // leave out the type's own rows.
        return next < rows.size() ? rows[next++] : 0;
    }
    bool chanceOneIn(int32_t n) override {
        // The odds go in negated, so a one-in-three chance is recorded as -3 and cannot be
        // mistaken for a pick from a table of three.
        asked.push_back(-n);
        return chanceResult;
    }
};

// Sets only the two end points; the other fields keep their PickupSpot defaults until composeLines
// fills in the lines.
PickupSpot spotBetween(float px, float py, float dx, float dy) {
    PickupSpot spot;
    spot.pickupPoint.x = px;
    spot.pickupPoint.y = py;
    spot.destination.x = dx;
    spot.destination.y = dy;
    return spot;
}

// Draw order: word, occasion, item, urgency, form, collision, goodbye, too slow, too fast, then the type's.
struct Script {
    // Cases fill these by position, so {1, 0, 0, 0, 0, 2, 1, 3, 2, {}} means word 1, collision 2,
    // goodbye 1, slow 3 and fast 2, with the rest at row 0.
    int word, occasion, item, urgency, form, collision, goodbye, slow, fast;
    // Rows for the picks a type makes after the nine shared ones. Types 4 and 7 use one and type
    // 10 uses three; the chance of type 2 is not a row but comes from chanceResult.
    std::vector<int32_t> extra;
};

// Works on its own copy of the spot, so one place can be composed again and again without lines
// from an earlier case showing through.
PickupSpot compose(int type, PickupSpot spot, const Script& s, bool chanceResult = false) {
    ScriptedDraws draws;
    // This order must match the order in which composeLines draws. If the two differ, each row
    // lands in the wrong table and the wrong lines come out.
    draws.rows = {s.word, s.occasion, s.item, s.urgency, s.form, s.collision, s.goodbye, s.slow, s.fast};
    draws.rows.insert(draws.rows.end(), s.extra.begin(), s.extra.end());
    draws.chanceResult = chanceResult;
    composeLines(spot, type, draws);
    return spot;
}

} // namespace

// The x half counts 1 and the y half counts 2, so (900, 900) gives 1 + 2 = 3. Exactly 512 already
// belongs to the upper half.
TEST(Dialogue, QuadrantsSplitAt512) {
    EXPECT_EQ(quadrantOf(511.9f, 511.9f), 0);
    EXPECT_EQ(quadrantOf(512, 0), 1);
    EXPECT_EQ(quadrantOf(0, 512), 2);
    EXPECT_EQ(quadrantOf(900, 900), 3);
}

TEST(Dialogue, ScriptedDrawsGiveTheExpectedLines) {
    // Goes from quadrant 2 to quadrant 1. As the quadrants differ, a greeting that mentions the
    // destination names its district.
    PickupSpot across = spotBetween(100, 900, 900, 100); // suburbs to the shopping district
    // Both points lie below 512 on each axis, so they share quadrant 0 and the greeting says
    // "nearby" instead of a district.
    PickupSpot near = spotBetween(10, 10, 300, 400);     // both in the old town
    struct Case {
        int type;
        PickupSpot spot;
        Script script;
        // Matters for type 2, whose two rows show both outcomes: true gives the question about
        // sailors, false a line that names the destination.
        bool chance;
        const char* greeting;
        const char* goodbye;
        const char* collision;
        const char* slow;
        const char* fast;
    };
    // Some types replace shared lines although the shared rows are still drawn: collision row 0
    // gives "watch it, buddy!" for type 5 but "um..." for type 2. Type 7 with pick 4 prints the
    // destination's coordinates, 517 and 12, in place of a district.
    const Case cases[] = {
        {1,
         across,
         {1, 0, 0, 0, 0, 2, 1, 3, 2, {}},
         false,
         "taxi! take me to the shopping district.",
         "thank you!",
         "yikes!",
         "step on it!",
         "i'm gonna be sick!"},
        {3,
         near,
         {0, 0, 0, 4, 4, 11, 10, 0, 3, {}},
         false,
         "I need to be nearby now.",
         "igottago!",
         "take it easy!",
         "hurry up!",
         "you drive like a maniac!"},
        {5,
         across,
         {0, 0, 7, 0, 7, 0, 0, 0, 0, {}},
         false,
         "I need to buy a catnip contraband at the shopping district.",
         "goodnight!",
         "watch it, buddy!",
         "hurry up!",
         "hey, slow down!"},
        {6,
         near,
         {5, 10, 0, 0, 6, 0, 0, 0, 0, {}},
         false,
         "I'm late for an intervention nearby.",
         "goodnight!",
         "watch it, buddy!",
         "hurry up!",
         "hey, slow down!"},
        {8,
         across,
         {7, 0, 0, 0, 10, 0, 0, 0, 0, {}},
         false,
         "go! chop chop!",
         "goodnight!",
         "watch it, buddy!",
         "hurry up!",
         "hey, slow down!"},
        {2,
         across,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
         true,
         "do you know where I can find sailors?",
         "goodnight!",
         "um...",
         "is that all you got?",
         "hey, slow down!"},
        {2,
         across,
         {0, 0, 0, 0, 3, 0, 0, 0, 0, {}},
         false,
         "take me to the shopping district at once.",
         "goodnight!",
         "um...",
         "is that all you got?",
         "hey, slow down!"},
        {4,
         near,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, {1}},
         false,
         "time to kick ass and go nearby.",
         "yeah, piece of cake!",
         "it hurts to be you.",
         "what are you waiting for, christmas?",
         "hey, slow down!"},
        {4,
         across,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, {2}},
         false,
         "let's rock! to the shopping district.",
         "yeah, piece of cake!",
         "it hurts to be you.",
         "what are you waiting for, christmas?",
         "hey, slow down!"},
        {7,
         spotBetween(100, 100, 517, 12),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, {4}},
         false,
         "set destination 517, 12",
         "end of line",
         "driver.exe has stopped working",
         "you require more bandwidth.",
         "your bitrate is too high."},
        {7,
         across,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, {3}},
         false,
         "10 goto the shopping district",
         "end of line",
         "driver.exe has stopped working",
         "you require more bandwidth.",
         "your bitrate is too high."},
        {9,
         across,
         {0, 0, 0, 0, 0, 0, 0, 1, 1, {}},
         false,
         "howdy! take me to the shopping district.",
         "goodnight!",
         "watch it, buddy!",
         "please be speedy.",
         "you're way too fast!"},
        {10,
         across,
         {0, 0, 3, 0, 0, 0, 0, 0, 0, {0, 3, 2}},
         false,
         "take this suspicious bag to the shopping district.",
         "safe and sound!",
         "now you broke it.",
         "hurry up!",
         "hey, slow down!"},
        {10,
         near,
         {0, 0, 11, 0, 0, 0, 0, 0, 0, {2, 0, 0}},
         false,
         "deliver this murder weapon in one piece!",
         "delivered!",
         "you broke the thing!",
         "hurry up!",
         "hey, slow down!"},
    };
    for (const Case& c : cases) {
        PickupSpot spot = compose(c.type, c.spot, c.script, c.chance);
        EXPECT_EQ(spot.passengerType, c.type);
        // The courier flag is a number, so it is turned into a truth value before it is compared;
        // type 10 alone may set it.
        EXPECT_EQ(spot.courier != 0, c.type == 10);
        EXPECT_EQ(spot.greeting.view(), c.greeting) << "type " << c.type;
        EXPECT_EQ(spot.goodbye.view(), c.goodbye) << "type " << c.type;
        EXPECT_EQ(spot.collisionLine.view(), c.collision) << "type " << c.type;
        EXPECT_EQ(spot.tooSlowLine.view(), c.slow) << "type " << c.type;
        EXPECT_EQ(spot.tooFastLine.view(), c.fast) << "type " << c.type;
    }
}

TEST(Dialogue, DrawsComeInTheirFixedOrder) {
    // Table sizes in draw order: 8 words, 12 occasions, 12 items, 5 urgencies, 11 forms, 12
    // collisions, 11 goodbyes, then 4 each for too slow and too fast.
    const std::vector<int32_t> common = {8, 12, 12, 5, 11, 12, 11, 4, 4};
    struct Case {
        int type;
        std::vector<int32_t> typeDraws;
    };
    // Types 1 and 9 draw nothing further, type 2 takes a one-in-three chance, 4 and 7 pick from
    // five rows, and 10 picks three times from four.
    for (const Case& c : {Case{1, {}}, Case{2, {-3}}, Case{4, {5}}, Case{7, {5}}, Case{9, {}}, Case{10, {4, 4, 4}}}) {
        ScriptedDraws draws;
        PickupSpot spot = spotBetween(1, 2, 3, 4);
        composeLines(spot, c.type, draws);
        std::vector<int32_t> expected = common;
        expected.insert(expected.end(), c.typeDraws.begin(), c.typeDraws.end());
        // Comparing the whole list catches an extra, missing or swapped draw, any of which would
        // shift the rows that later draws receive.
        EXPECT_EQ(draws.asked, expected) << "type " << c.type;
    }
}

TEST(Dialogue, RecomposingClearsTheCourierFlag) {
    PickupSpot spot = compose(10, spotBetween(1, 2, 3, 4), {0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    ASSERT_TRUE(spot.courier);
    // The spot passed in still carries the flag from type 10, so composeLines has to clear it for
    // other types and not merely set it for couriers.
    spot = compose(3, spot, {0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    EXPECT_FALSE(spot.courier);
}

// Every line any draw can compose, for every passenger type and both kinds of trip.
TEST(Dialogue, EveryComposableLineFitsItsRecord) {
    using namespace dialogue;
    size_t longest = 0;
    std::string longestGreeting;
    const PickupSpot places[] = {spotBetween(10, 10, 900, 10),
                                 spotBetween(10, 10, 20, 20),
                                 spotBetween(10, 900, 900, 900),
                                 spotBetween(1023, 1023, 0, 0)};
    // The ASSERT inside leaves only this lambda, so after a failure the loops go on and report
    // other lines that are too long.
    auto check = [&](const PickupSpot& spot) {
        for (const Text200* line :
             {&spot.greeting, &spot.goodbye, &spot.collisionLine, &spot.tooSlowLine, &spot.tooFastLine}) {
            // Strictly less than the capacity, so at least one character of each record stays
            // unused.
            ASSERT_LT(line->size(), Text200::capacity()) << line->view();
        }
        if (spot.greeting.size() > longest) {
            longest = spot.greeting.size();
            longestGreeting = spot.greeting.str();
        }
    };
    for (const PickupSpot& place : places) {
        // Type 1 is tried with each combination of the five greeting draws. With 11 forms that is
        // 8 x 12 x 12 x 5 x 11 = 63,360 greetings per place.
        for (int word = 0; word < 8; ++word)
            for (int occasion = 0; occasion < 12; ++occasion)
                for (int item = 0; item < 12; ++item)
                    for (int urgency = 0; urgency < 5; ++urgency)
                        for (int form = 0; form < greetingForms; ++form)
                            check(compose(1, place, {word, occasion, item, urgency, form, 0, 0, 0, 0, {}}));
        // The remainders keep the shorter tables in range while line runs to 11: the last round
        // uses goodbye 0 and speed row 3.
        for (int line = 0; line < 12; ++line)
            check(compose(1, place, {0, 0, 0, 0, 0, line, line % 11, line % 4, line % 4, {}}));
        for (int type = 2; type <= 10; ++type)
            for (int item = 0; item < 12; ++item)
                for (int typePick = 0; typePick < 5; ++typePick)
                    check(compose(type,
                                  place,
                                  {0, 0, item, 0, 0, 0, 0, 0, 0, {typePick, typePick % 4, typePick % 4}},
                                  typePick % 2));
    }
    // Pins the longest greeting exactly, so a table edit that lengthens it fails here and prints
    // the text, long before the record is full.
    EXPECT_EQ(longest, 59u) << longestGreeting;
}
