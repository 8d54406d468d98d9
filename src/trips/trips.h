// Pickup spots, trips, fares, stars, the drive clock and the message line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/city_map.h"
#include "core/session_state.h"

// No trip aboard, no nearest spot, and the eight spots drawn afresh (part of the drive set-up).
void setupPickups(SessionState& state);
// floor(0.15 x the distance between the points); spots are rebuilt until it is at least 40.
int64_t fareBetween(float x1, float y1, float x2, float y2);
// Clears every pickup mark, then marks the square of every spot not yet done.
void markPickupSquares(SessionState& state, CityMap& city);
// Loads the passenger of spot i (1-8) into the cab; a spot already done does nothing.
void pickUp(int32_t spot);
// Unloads the passenger aboard at spot i's destination and counts the trip.
void dropOff(int32_t spot);
// Puts a text on the dashboard message line for six seconds.
void showMessage(std::string_view text);
// Once per frame after presentation: the clock and the meter's payout.
void updateDriveClock(SessionState& state);

// The cab hit something with a passenger aboard: the complaint, then a lost star or a broken parcel.
void passengerCollision(SessionState& state);
// Speed complaints with this m = round(10 x (smoothed - preferred speed)); run by the dashboard.
void comfortCheck(SessionState& state, int32_t m);
// On a frame with secondTick: the beep of the last ten arcade seconds.
void timeWarning(SessionState& state);
// Every frame: switches the warning beep off once it has sounded.
void endTimeWarningBeep();
// Last step of the world update: the nearest spot not yet done (the lower number wins ties).
void updateGuidanceTarget(SessionState& state);

struct GuidanceTarget {
    bool shown = false; // false: no arrow this frame
    float x = 0;
    float y = 0;
    std::string label;
};
// Where the arrow points and what it says: destination, garage or nearest pickup.
GuidanceTarget guidanceTarget(const SessionState& state, const CityMap& city);
// "very long", "long" or "short" by the fare.
std::string_view lengthClass(int64_t fare);
