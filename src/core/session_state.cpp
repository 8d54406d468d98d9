// The session's resets.
#include "core/session_state.h"

// Leaves the clock, pickups, weather and message alone, along with every car field not listed
// here.
void resetStatistics(SessionState& state) {
    state.frameCounter = 0;
    state.meter = 0;
    state.score = 0;
    state.totalTrips = 0;
    state.totalStars = 0;
    state.tripStars = 0;
    state.topSpeed = 0;
    state.car.turboStage = 0;
    state.car.radiatorStage = 0;
    state.car.brakeStage = 0;
    state.car.tireStage = 0;
    state.car.bodyDamage = 0.0f;
    state.car.brakeDamage = 0.0f;
    state.car.fuelUsed = 0.0f;
}

// Nothing is carried over: 1 and 75 are stored as 1 minute and 75.0f seconds.
void setClock(SessionState& state, int32_t minutes, int32_t seconds) {
    state.clockMinutes = minutes;
    state.clockSeconds = static_cast<float>(seconds);
}
