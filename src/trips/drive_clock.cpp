// The drive clock, the meter's payout and the warning beeps of the last ten seconds.
#include <cmath>
#include "core/numeric.h"
#include "sound/sound_state.h"
#include "trips/trips.h"

void updateDriveClock(SessionState& state, double step) {
    state.frameCounter += 1;
    // Taken before the clock moves, so that secondTick below can tell whether this frame crossed
    // into another whole second.
    int32_t wholeSecondBefore = floorToInt(state.clockSeconds);
    if (state.mode == 1) {
        // At 0.02 seconds per unit of step, 50 units make one second.
        state.clockSeconds = toSingle(state.clockSeconds - step * 0.02);
        if (state.clockSeconds < 0) {
            if (state.clockMinutes > 0) {
                // Borrows a minute: 1 minute and -0.01 seconds become 0 minutes and 59.99 seconds.
                state.clockSeconds += 60;
                state.clockMinutes -= 1;
            } else {
                state.clockSeconds = 0;
                state.running = 0; // time's up
            }
        }
    } else if (state.mode == 2) {
        state.clockSeconds = toSingle(state.clockSeconds + step * 0.02);
    }
    // Also carries the bonus seconds that pickUp and dropOff add. One minute is carried per call,
    // so 130 seconds settle to 10 over two frames.
    if (state.clockSeconds > 60) {
        state.clockSeconds -= 60;
        state.clockMinutes += 1;
    }
    state.secondTick = floorToInt(state.clockSeconds) != wholeSecondBefore ? -1 : 0;
    // Keeps falling below zero; comfortCheck reads the negative value as the time since the
    // message ran out.
    state.messageTime = toSingle(state.messageTime - step);
    state.ratingShowTime = toSingle(state.ratingShowTime - step);
    if (state.lightning) {
        state.lightningTime = toSingle(state.lightningTime - step * 0.02);
        if (state.lightningTime < 0) {
            state.lightning = 0;
            state.lightningTime = 0;
        }
    }
    // The payout waits until no trip is aboard, then moves one unit per call: a meter of 45 takes
    // 45 frames.
    if (state.currentTrip == 0 && state.meter > 0) {
        state.meter -= 1;
        state.score += 1;
    }
}

void timeWarning(const SessionState& state, SoundState& sound) {
    if (!state.secondTick || state.mode != 1) return;
    if (state.clockMinutes == 0 && state.clockSeconds <= 10) sound.channels[4].keyOn = -1;
}

void endTimeWarningBeep(SoundState& sound) {
    SoundChannel& beep = sound.channels[4];
    // The key stays on until an update has really sounded the channel; clearing it earlier could
    // lose the beep.
    if (beep.startMarker >= 1.0) beep.keyOn = 0;
}
