// Passenger dialogue: greetings that name the district, and each passenger type's own lines.
#include "trips/dialogue.h"
#include <string>
#include "core/numeric.h"
#include "core/random_table.h"
#include "trips/dialogue_tables.h"

using namespace dialogue;

namespace {

// The game's own draws: the general generator for picks, the random table for the chance.
struct GameDraws final : DialogueDraws {
    GameDraws(RandomTable& table, GeneralRandom& general) : table(table), general(general) {}
    // Scaling a draw from 0 up to but not including 1 by the row count and flooring it gives a row
    // from 0 to rows - 1: 0.7 of 8 rows is 5.6, so row 5.
    int32_t pick(int32_t rows) override { return floorToInt(generalRandom(general) * rows); }
    bool chanceOneIn(int32_t n) override { return chance(table, n); }
    RandomTable& table;
    GeneralRandom& general;
};

// A row of a table, whatever row number the source gives.
template <typename Table>
std::string_view row(const Table& table, int32_t number) {
    // A number past either end falls back to row 0, so a pick of 11 from an 11-row table reads its
    // first row. The table itself must have at least one row.
    if (number < 0 || number >= static_cast<int32_t>(table.size())) number = 0;
    return table[static_cast<size_t>(number)];
}

std::string str(std::string_view text) { return std::string(text); }

// The prepositions carry their own trailing space, so a sentence can join them to the name
// directly and still read well when they are empty.
struct Place {
    std::string name; // D
    std::string to;   // TO
    std::string at;   // AT
};

Place placeOf(const PickupSpot& spot) {
    int32_t from = quadrantOf(spot.pickupPoint.x, spot.pickupPoint.y);
    int32_t into = quadrantOf(spot.destination.x, spot.destination.y);
    // Start and destination in the same district give "take me nearby."; the empty prepositions
    // avoid "to nearby". Otherwise the destination's quadrant, 0 to 3, indexes districtNames.
    if (from == into) return {"nearby", "", ""};
    return {str(districtNames[into]), "to ", "at "};
}

// Forms 0 to 2 and the default use the greeting word, 3 and 4 the urgency, 5 and 6 the occasion, 7
// to 9 the item. The caller draws all four words whichever form comes up, so the number of draws
// doesn't depend on the form.
std::string composedGreeting(int32_t form, std::string_view g, std::string_view o, std::string_view i,
                             std::string_view u, const Place& d) {
    std::string G = str(g), O = str(o), I = str(i), U = str(u);
    switch (form) {
    case 0: return G + "! take me " + d.to + d.name + ".";
    case 1: return G + "! I am going " + d.to + d.name + ".";
    case 2: return G + "! can you drive me " + d.to + d.name + "?";
    case 3: return "take me " + d.to + d.name + " " + U + ".";
    case 4: return "I need to be " + d.at + d.name + " " + U + ".";
    case 5: return "I have " + O + " " + d.at + d.name + ".";
    case 6: return "I'm late for " + O + " " + d.at + d.name + ".";
    case 7: return "I need to buy a " + I + " " + d.at + d.name + ".";
    case 8: return "I am getting a " + I + " " + d.at + d.name + ".";
    case 9: return "I forgot my " + I + " " + d.at + d.name + ".";
    default: return G + "! chop chop!";
    }
}

// Runs after the general lines are in place and overwrites just those a type has its own version
// of. A type without a case here keeps the general lines, as does a line its case leaves alone,
// such as the goodbye of type 2.
void applyTypeLines(PickupSpot& spot, int32_t type, std::string_view item, const Place& d, DialogueDraws& draws) {
    std::string I = str(item);
    switch (type) {
    case 2:
        // With the game's own draws this chance comes from the random table, not the general
        // generator, so it does not shift later picks. On a miss the composed greeting stays.
        if (draws.chanceOneIn(3)) spot.greeting = "do you know where I can find sailors?";
        spot.collisionLine = "um...";
        spot.tooSlowLine = "is that all you got?";
        break;
    case 4:
        switch (draws.pick(5)) {
        case 0: spot.greeting = "hey, some alien bastards shot up my ride."; break;
        case 1: spot.greeting = "time to kick ass and go " + d.to + d.name + "."; break;
        case 2: spot.greeting = "let's rock! " + d.to + d.name + "."; break;
        case 3: spot.greeting = "ready for action!"; break;
        default: spot.greeting = "who wants some?"; break;
        }
        spot.collisionLine = "it hurts to be you.";
        spot.goodbye = "yeah, piece of cake!";
        spot.tooSlowLine = "what are you waiting for, christmas?";
        break;
    case 7:
        switch (draws.pick(5)) {
        case 0: spot.greeting = "greetings, human!"; break;
        case 1: spot.greeting = "hello, world!"; break;
        case 2: spot.greeting = "I am the android sent by nimbrel."; break;
        case 3: spot.greeting = "10 goto " + d.name; break;
        default:
            // The coordinates are floored to whole numbers for the text: a destination at (700,
            // 300) reads "set destination 700, 300".
            spot.greeting = "set destination " + std::to_string(floorToInt64(spot.destination.x)) + ", " +
                            std::to_string(floorToInt64(spot.destination.y));
            break;
        }
        spot.collisionLine = "driver.exe has stopped working";
        spot.goodbye = "end of line";
        spot.tooSlowLine = "you require more bandwidth.";
        spot.tooFastLine = "your bitrate is too high.";
        break;
    case 9: spot.tooSlowLine = "please be speedy."; break;
    case 10:
        // This flag changes the whole trip: pickUp sets no liked speed, so comfortCheck stays
        // silent, and passengerCollision ends the trip at the first hit.
        spot.courier = -1;
        switch (draws.pick(4)) {
        case 0: spot.greeting = "take this " + I + " to " + d.name + "."; break;
        case 1: spot.greeting = "i need you to deliver this " + I + " for me."; break;
        case 2: spot.greeting = "deliver this " + I + " in one piece!"; break;
        default: spot.greeting = "take this " + I + ". be careful!"; break;
        }
        // The collision line is drawn before the goodbye; swapping the two statements would change
        // both texts for the same sequence of draws.
        spot.collisionLine = row(parcelCollisionLines, draws.pick(4));
        spot.goodbye = row(parcelGoodbyes, draws.pick(4));
        break;
    default: break;
    }
}

} // namespace

// The two halves add up like bits: (600, 100) gives 1, (100, 600) gives 2 and (600, 600) gives 3.
// A coordinate of exactly 512 belongs to the upper half.
int32_t quadrantOf(float x, float y) { return (x >= 512 ? 1 : 0) + (y >= 512 ? 2 : 0); }

void composeLines(PickupSpot& spot, int32_t passengerType, RandomTable& table, GeneralRandom& general) {
    GameDraws draws(table, general);
    composeLines(spot, passengerType, draws);
}

// Both points of the spot must be set before the call, since the greeting names the destination's
// district. A spot may be composed again and again, as setupSpot does, so the courier flag is
// cleared first; type 10 alone sets it.
void composeLines(PickupSpot& spot, int32_t passengerType, DialogueDraws& draws) {
    spot.passengerType = passengerType;
    spot.courier = 0;
    Place d = placeOf(spot);

    // The order of these draws decides every line; keep it.
    std::string_view g = row(greetingWords, draws.pick(8));
    std::string_view o = row(occasions, draws.pick(12));
    std::string_view i = row(items, draws.pick(12));
    std::string_view u = row(urgencies, draws.pick(5));
    int32_t form = draws.pick(greetingForms);
    spot.greeting = composedGreeting(form, g, o, i, u, d);

    spot.collisionLine = row(collisionLines, draws.pick(12));
    spot.goodbye = row(goodbyes, draws.pick(11));
    spot.tooSlowLine = row(tooSlowLines, draws.pick(4));
    spot.tooFastLine = row(tooFastLines, draws.pick(4));

    // Comes last because it replaces general lines and because its extra draws must follow the
    // shared ones. It gets the item already drawn above, so a parcel needs no second item draw.
    applyTypeLines(spot, passengerType, i, d, draws);
}
