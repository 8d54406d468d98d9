// A fresh set of the game's records for one test, with references under the names the records
// go by in the game's code. A fixture derives from it (or a test makes one), so every test
// builds its own records and nothing carries over from one test to the next.
#pragma once
#include <cstdint>
#include <memory>
#include "shell/drive_scenes.h"
#include "shell/game_records.h"

struct TestGame {
    std::unique_ptr<Game> game = makeGame();
    ProgramRecords& program = game->program;
    DriveRecords& drive = game->drive;
    Settings& settings = program.settings;
    KeyState& keys = program.keys;
    Screen& screen = program.screen;
    SoundState& sound = program.sound;
    GameFont& font = program.font;
    GameContext& art = program.art;
    Camera& camera = program.camera;
    AngleTables& angles = program.angles;
    RandomTable& randomTable = program.randomTable;
    GeneralRandom& general = program.general;
    FpsCounter& fps = program.fps;
    SessionState& session = drive.session;
    Pose& cab = drive.cab;
    CityMap& city = drive.city;
    Traffic& traffic = drive.traffic;
    Ui& ui = game->ui;

    // The simulation's records of the drive, as the drive loop hands them over.
    DriveWorld world() { return driveWorldOf(*game); }
    // The frame's options and measure as the records hold them now.
    DriveFrame frame() const { return driveFrameOf(*game); }
};
