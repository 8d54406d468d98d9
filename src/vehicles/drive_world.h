// DriveWorld: the records one frame of the drive's simulation works on. The session, the cab's
// pose and the city are the drive's; the random table, the sound channels and the angle tables
// the program's. The shell owns every one of them and makes the bundle for each frame.
#pragma once
#include <cstdint>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "sound/sound_state.h"

struct DriveWorld {
    SessionState& session;
    Pose& cab;
    CityMap& city;
    RandomTable& random;
    SoundState& sound;
    const AngleTables& angles;
};

// What else a frame of the simulation reads: the frame's measure, the options that shape the
// drive and the size of the windshield the drops fall on.
struct DriveFrame {
    double step = 1.0; // the frame scale factor: 1.0 is one fiftieth of a second
    float fps = 0.0f;  // frames per second as the counter last measured them
    bool simplifiedControls = false;
    bool weather = true; // rain and storms come and go
    bool daytime = false;
    int32_t screenWidth = 320;
    int32_t screenHeight = 200;
};
