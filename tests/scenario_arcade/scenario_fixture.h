// A whole arcade drive through the headless backend, in a test city: one straight avenue along y
// from the garage, walls everywhere else, and a walled-in yard where the traffic waits.
#pragma once
#include <gtest/gtest.h>
#include "core/city_map.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "shell/menu_driver.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "shell/game_state_reset.h"

namespace scenario {

constexpr int avenueLeft = 440;
constexpr int avenueRight = 480;
constexpr float homeX = 460;
constexpr float homeY = 20;

inline void buildAvenueCity(CityMap& city) {
    for (int x = 0; x < cityCells; ++x) {
        for (int y = 0; y < cityCells; ++y) {
            uint32_t& cell = mapCell(city, x, y);
            makeGround(cell);
            bool avenue = x >= avenueLeft && x <= avenueRight && y >= 8 && y <= 1015;
            bool yard = x >= 120 && x <= 140 && y >= 120 && y <= 140;
            if (!avenue && !yard) makeWall(cell, 1 + (x / 16 + y / 16) % 20);
        }
    }
    city.homeX = homeX;
    city.homeY = homeY;
}

// The machine and the game as the menu driver leaves them before a drive. Every drive starts
// on a fresh machine (virtual time 0, no frames presented, the tick just installed), so that a
// script of keys by frame number means the same whatever ran before it in this program.
inline void startGame(int width, int height, double seedValue) {
    static bool tickInstalled = false;
    // The dashboard panel is cut for the screen width, so a new width loads the art again.
    static int loadedWidth = 0;
    screen.width = width;
    screen.height = height;
    if (loadedWidth != width) {
        setupScreen(width == 320 ? 3 : 4);
        loadGraphics(gameContext);
        loadedWidth = width;
    }
    if (tickInstalled) uninstallTick();
    headless::reset();
    installTick();
    tickInstalled = true;
    if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
    setupScreen(width == 320 ? 3 : 4);
    resetGameState();
    session.dashboardHeight = width == 320 ? 68 : 164;
    setupCamera(camera);
    buildAngleTables(angleTables);
    seed(randomTable, generalRandomSource, seedValue);
    makeDefaults(settings);
    settings.weather = 0;
    settings.showGameStats = 0;
    buildAvenueCity(cityMap);
    session.mode = 1;
    resetStatistics(session);
    session.car.turboStage = 1;
    setClock(session, 2, 0);
}

} // namespace scenario
