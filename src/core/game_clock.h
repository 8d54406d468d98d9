// GameClock: the time every loop of the game reads. It is the 1024 Hz tick, seen through the
// demo tape: while a demo records, each reading is kept on the tape, and while one plays back
// the readings are the recorded ones.
#pragma once
#include "core/demo_tape.h"
#include "core/frame_timer.h"

struct GameClock {
    const FrameTimer& timer;
    DemoTape& tape;
};

// The clock in seconds, as clockSeconds reads the timer, through the tape.
inline double clockSeconds(GameClock& clock) { return tapeClockSeconds(clock.tape, clock.timer); }
// One frame of the counter with both of its readings taken through the tape.
void fpsTick(FpsCounter& counter, GameClock& clock);
