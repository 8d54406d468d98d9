// A small open city, a clean cab and keys set by hand, shared by the driving tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/drive_input.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "ui/controls.h"
#include "vehicles/cab.h"
#include "vehicles/weather.h"

// Plain open ground: kind 3, open flag.
constexpr uint32_t openGround = 0x0203;
// A solid building wall with texture t: kind 7, wall flag.
constexpr uint32_t wallCell(uint32_t texture) { return 0x0100 | (texture << 3) | 7; }

class DrivingTest : public ::testing::Test, public TestGame {
protected:
    // The frame's vehicle count, as the drive loop and the profiling overlay have it.
    int32_t& trafficCount = game->drive.trafficCount;

    // The game is fresh for every test, but the cases of a table call this again to start over,
    // so every record the driving rules read or write goes back to its start value here.
    void SetUp() override {
        session = SessionState{};
        cab = Pose{};
        traffic = Traffic{};
        trafficCount = 0;
        keys = KeyState{};
        settings = Settings{};
        sound = SoundState{};
        fpsReset(fps);
        buildAngleTables(angles);
        seed(randomTable, general, 12345.0);
        for (uint32_t& cell : city.cells) cell = openGround;
        city.homeX = 500.5f;
        city.homeY = 500.5f;
        session.mode = 1;
        session.running = -1;
        fps.scale = 1.0;
        resetCab(session, cab, city, angles);
    }

    uint32_t& cellOf(int32_t x, int32_t y) { return mapCell(city, x, y); }

    // What a poll would leave: the previous held row moves to wasDown.
    void setKeys(std::initializer_list<int32_t> held) {
        keys.wasDown = keys.down;
        keys.down.fill(0);
        for (int32_t slot : held) keys.down[slot - 1] = -1;
    }

    // One frame of the cab with these actions held, sampled as the drive loop samples them.
    void drive(std::initializer_list<int32_t> held, int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i) {
            setKeys(held);
            DriveWorld simulation = world();
            updateCab(simulation, driveInputOf(keys), frame());
        }
    }

    // The world update that follows the cab in a drive frame.
    void updateWorld() {
        DriveWorld simulation = world();
        worldUpdate(simulation, frame());
    }

    // The cab at (x, y) heading `degrees`, moving along its heading at `carSpeed`.
    void placeCab(float x, float y, float degrees, float carSpeed) {
        cab.x = x;
        cab.y = y;
        cab.angle = 0;
        turn(cab, degrees, angles);
        cab.vx = cab.dirX * carSpeed;
        cab.vy = cab.dirY * carSpeed;
    }
};
