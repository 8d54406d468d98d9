// Pickup spots, trips, fares, stars, the drive clock and the message line.
#pragma once
#include <cstdint>
#include <string_view>
#include "city/city_map.h"
#include "shell/session_state.h"

// Cab reset, traffic set-up, the eight spots and the weather reset, in that order.
void setupDrive(SessionState& state);
void markPickupSquares(SessionState& state, CityMap& city);
void pickUp(int32_t spot);
void dropOff(int32_t spot);
void showMessage(std::string_view text);
// The cab hit something with a passenger aboard: the collision line, then a parcel breaks
// (its trip ends) or a passenger trip loses a star.
void passengerCollision(SessionState& state);
// Last step of the world update: the nearest pickup spot not yet done.
void updateGuidanceTarget(SessionState& state);
// Once per frame after presentation: the clock and the meter's payout.
void updateDriveClock(SessionState& state);
