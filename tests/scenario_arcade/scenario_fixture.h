// A whole arcade drive through the headless backend, in a test city: one straight avenue along y
// from the garage, walls everywhere else, and a walled-in yard where the traffic waits.
#pragma once
#include <gtest/gtest.h>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "shell/menu_driver.h"
#include "shell/program_clock.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "ui/system_screens.h"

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

// The test city as a career's city builder: every career drive starts on the same avenue.
inline void buildAvenueCareerCity(CityMap& city, RandomTable&, const AngleTables&) { buildAvenueCity(city); }

// The machine and the game's records as the menu driver leaves them before a drive, on records
// made fresh for the run. Every drive starts on a fresh machine (virtual time 0, no frames
// presented, the tick just installed), so that a script of keys by frame number means the same
// whatever ran before it in this program; the art is loaded before the machine is reset.
inline void startGame(TestGame& run, int width, int height, double seedValue) {
    Screen& screen = run.screen;
    SessionState& session = run.session;
    Settings& settings = run.settings;
    const int32_t mode = width == 320 ? 3 : 4;
    screen.width = width;
    screen.height = height;
    // The dashboard panel is cut for the screen's width.
    setupScreen(screen, mode);
    loadGraphics(run.art, run.font, screen);
    uninstallProgramTick();
    headless::reset();
    installProgramTick();
    destroyImage(screen.backBuffer);
    setupScreen(screen, mode);
    registerSystemScreens(run.ui);
    session.dashboardHeight = width == 320 ? 68 : 164;
    setupCamera(run.camera, screen.width, screen.height, session.dashboardHeight);
    buildAngleTables(run.angles);
    seed(run.randomTable, run.general, seedValue);
    makeDefaults(settings, run.keys, screen.mode);
    settings.weather = 0;
    settings.showGameStats = 0;
    buildAvenueCity(run.city);
    session.mode = 1;
    resetStatistics(session);
    session.car.turboStage = 1;
    setClock(session, 2, 0);
}

} // namespace scenario
