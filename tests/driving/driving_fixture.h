// A small open city, a clean cab and keys set by hand, shared by the driving tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/city_map.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "vehicles/cab.h"
#include "shell/game_state_reset.h"

// Plain open ground: kind 3, open flag.
constexpr uint32_t openGround = 0x0203;
// A solid building wall with texture t: kind 7, wall flag.
constexpr uint32_t wallCell(uint32_t texture) { return 0x0100 | (texture << 3) | 7; }

inline uint32_t& cellOf(int32_t x, int32_t y) {
    return cityMap.cells[static_cast<size_t>(x) * cityCells + static_cast<size_t>(y)];
}

class DrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildAngleTables(angleTables);
        seed(randomTable, generalRandomSource, 12345.0);
        for (uint32_t& cell : cityMap.cells) cell = openGround;
        cityMap.homeX = 500.5f;
        cityMap.homeY = 500.5f;
        resetGameState();
        session.mode = 1;
        session.running = -1;
        fpsCounter.scale = 1.0;
        resetCab(session);
    }

    // What a poll would leave: the previous held row moves to wasDown.
    static void setKeys(std::initializer_list<int32_t> held) {
        keyState.wasDown = keyState.down;
        keyState.down.fill(0);
        for (int32_t slot : held) keyState.down[slot - 1] = -1;
    }

    // One frame of the cab with these actions held.
    static void drive(std::initializer_list<int32_t> held, int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i) {
            setKeys(held);
            updateCab();
        }
    }

    // The cab at (x, y) heading `tenths`, moving along its heading at `carSpeed`.
    static void placeCab(float x, float y, float degrees, float carSpeed) {
        cab.x = x;
        cab.y = y;
        cab.angle = 0;
        turn(cab, degrees, angleTables);
        cab.vx = cab.dirX * carSpeed;
        cab.vy = cab.dirY * carSpeed;
    }
};
