// The game's records, grouped by how long they live, all owned by the main routine and handed
// down by reference: nothing below the shell keeps writable data of its own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/demo_format.h"
#include "core/demo_tape.h"
#include "core/frame_timer.h"
#include "core/game_clock.h"
#include "core/key_state.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/screen_record.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "platform/port_settings.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "render/view_frame.h"
#include "render/view_scratch.h"
#include "shell/program_clock.h"
#include "sound/sound_state.h"
#include "ui/ui.h"
#include "vehicles/traffic.h"

// The whole run: the settings and bindings, the port's own settings (cabrolix.cfg with the
// command line's changes), the screen, the sound channels, the pack's art and
// lettering, the camera and the tables built once, the random sources, the frame counter of the
// animating loops, what the system screens keep, and the clock every loop reads with the demo
// tape it reads through.
struct ProgramRecords {
    Settings settings;
    PortSettings port;
    KeyState keys;
    Screen screen;
    SoundState sound;
    GameFont font;
    GameContext art;
    Camera camera;
    AngleTables angles;
    RandomTable randomTable;
    GeneralRandom general;
    FpsCounter fps;
    SystemScreens system;
    DemoTape tape;
    GameClock clock{programClock(), tape};
};

// One drive, and what carries over from drive to drive: the session (a career's money and car
// between drives, and the frame counter), the cab's pose, the traffic, the city, and the view's
// own scratch and the frame coins it draws with.
struct DriveRecords {
    SessionState session;
    Pose cab;
    Traffic traffic{};
    int32_t trafficCount = 0; // vehicles stamped this frame
    CityMap city;
    ViewScratch view;
    FrameCoins coins;
};

// What builds the city of each career drive (the generator; a test may hand in a city of its own).
using CareerCityBuilder = std::function<void(CityMap& city, RandomTable& table, const AngleTables& angles)>;

// A career in progress: its slot and whether that slot may be written this run.
struct CareerRecords {
    int32_t slot = 0; // 0 while no career runs
    bool slotWritable = false;
    CareerCityBuilder cityBuilder;
};

// What this run does with a demo: records its first drive, plays a demo back or times one.
enum class DemoRole : uint8_t { None, Record, Play, Time };

// The run's demo: its file, the demo being recorded or played, and what its end needs.
struct DemoRecords {
    DemoRole role = DemoRole::None;
    std::string file;
    bool recorded = false;              // recording: the run's first drive is on file (or failed to be)
    RandomTable cityTable;              // recording: the table the drive's city was built from
    Demo demo;                          // the demo recorded so far, or the one played
    std::function<bool()> keeperBefore; // recording: the exit keeper the drive found
    double wallStart = 0.0;             // timing: the host's clocks as the playback began
    double processorStart = 0.0;
};

// Every record of the game, with the bundle the screens are handed.
struct Game {
    ProgramRecords program;
    DriveRecords drive;
    CareerRecords career;
    DemoRecords demos;
    Ui ui;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

// A fresh game on the heap (the city alone is 4 MB).
std::unique_ptr<Game> makeGame();
