// Pickup spots, trips, fares, stars, the drive clock and the message line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/city_map.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "sound/sound_state.h"

// No trip aboard, no nearest spot, and the eight spots drawn afresh in the city (part of the
// drive set-up): their places from the general generator, their passengers from the table.
void setupPickups(SessionState& state, const CityMap& city, RandomTable& table, GeneralRandom& general);
// floor(0.15 x the distance between the points); spots are rebuilt until it is at least 40.
int64_t fareBetween(float x1, float y1, float x2, float y2);
// Clears every pickup mark, then marks the square of every spot not yet done.
void markPickupSquares(SessionState& state, CityMap& city);
// Loads the passenger of spot i (1-8) into the cab, marking the destination's square; a spot
// already done does nothing. The passenger's liked speed is drawn from the table.
void pickUp(SessionState& state, CityMap& city, RandomTable& table, int32_t spot);
// Unloads the passenger aboard at spot i's destination, counts the trip and marks the squares.
void dropOff(SessionState& state, CityMap& city, int32_t spot);
// Puts a text on the dashboard message line for six seconds.
void showMessage(SessionState& state, std::string_view text);
// Once per frame after presentation: the clock and the meter's payout, at the frame's scale.
void updateDriveClock(SessionState& state, double step);

// The cab hit something with a passenger aboard: the complaint, then a lost star or a broken
// parcel (whose squares then go).
void passengerCollision(SessionState& state, CityMap& city);
// Speed complaints with this m = round(10 x (smoothed - preferred speed)); run by the dashboard.
void comfortCheck(SessionState& state, int32_t m);
// On a frame with secondTick: the beep of the last ten arcade seconds.
void timeWarning(const SessionState& state, SoundState& sound);
// Every frame: switches the warning beep off once it has sounded.
void endTimeWarningBeep(SoundState& sound);
// Last step of the world update: the spot not yet done nearest the cab (the lower number wins ties).
void updateGuidanceTarget(SessionState& state, const Pose& cab);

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
