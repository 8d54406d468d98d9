// One reset of the program-wide game records, for whatever starts the game afresh (the tests).
#pragma once

// The drive and career session, the cab, the traffic, the key state, the settings record, the
// sound channels and the frame counter back to their start values, and the system screens
// registered as the start-up registers them. The city, the art, the camera and the random
// table are left as they are: each test that uses them builds its own.
void resetGameState();
