// Passenger dialogue: the five lines of a pickup spot, composed from word tables.
#pragma once
#include <cstdint>
#include <string_view>
#include "trips/pickup_spot.h"

// District of a point: 0 old town, 1 shopping district, 2 suburbs, 3 mixed zone.
int32_t quadrantOf(float x, float y);
// Fills type, courier flag and the five lines from the spot's two points, in the fixed order of draws.
void composeLines(PickupSpot& spot, int32_t passengerType);
