// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "trips/trips.h"

void setupDrive(SessionState&) {}
void markPickupSquares(SessionState&, CityMap&) {}
void pickUp(int32_t) {}
void dropOff(int32_t) {}
void showMessage(std::string_view) {}
void passengerCollision(SessionState&) {}
void updateGuidanceTarget(SessionState&) {}
void updateDriveClock(SessionState&) {}
