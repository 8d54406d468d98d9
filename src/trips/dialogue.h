// Passenger dialogue: the five lines of a pickup spot, composed from word tables.
#pragma once
#include <cstdint>
#include <string_view>
#include "core/pickup_spot.h"
#include "core/random_table.h"

// District of a point: 0 old town, 1 shopping district, 2 suburbs, 3 mixed zone.
int32_t quadrantOf(float x, float y);
// Where the lines take their draws: a 0-based row of a table of n rows, and a 1-in-n chance.
struct DialogueDraws {
    virtual ~DialogueDraws() = default;
    virtual int32_t pick(int32_t rows) = 0;
    virtual bool chanceOneIn(int32_t n) = 0;
};

// Fills type, courier flag and the five lines from the spot's two points, in the fixed order of draws:
// picks from the general generator, the chance from the random table.
void composeLines(PickupSpot& spot, int32_t passengerType, RandomTable& table, GeneralRandom& general);
// The same with the draws taken from the given source.
void composeLines(PickupSpot& spot, int32_t passengerType, DialogueDraws& draws);
