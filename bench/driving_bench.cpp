// The driving work of one frame: the cab, the world update in a storm, and the 32 vehicles'
// stamp, may-move test and move, in a generated city.
#include <benchmark/benchmark.h>

#include "city/city_generator.h"
#include "core/city_map.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"
#include "shell/drive_setup.h"

namespace {

void prepareDrive() {
    static bool cityReady = false;
    if (!cityReady) {
        buildAngleTables(angleTables);
        seed(randomTable, generalRandomSource, 77.0);
        makeDefaults(settings);
        generateCity(cityMap);
        cityReady = true;
    }
    screen.width = 640;
    screen.height = 480;
    session = SessionState{};
    session.mode = 1;
    session.running = -1;
    session.dashboardHeight = 120;
    session.car.turboStage = 1;
    setupDrive(session);
    fpsReset(fpsCounter);
    fpsCounter.scale = 1.0;
    fpsCounter.fps = 50.0f;
}

void BM_CabUpdate(benchmark::State& state) {
    prepareDrive();
    session.car.engineOn = -1;
    keyState.down[Accelerate - 1] = -1;
    keyState.down[TurnRight - 1] = -1;
    for (auto _ : state) {
        updateCab();
        benchmark::DoNotOptimize(cab.x);
    }
}
BENCHMARK(BM_CabUpdate);

void BM_WorldUpdateInAStorm(benchmark::State& state) {
    prepareDrive();
    session.raining = -1;
    session.storm = -1;
    session.car.engineOn = -1;
    session.car.wipersOn = -1;
    for (auto _ : state) {
        worldUpdate(session);
        session.frameCounter += 1;
        benchmark::DoNotOptimize(session.nextDrop);
    }
}
BENCHMARK(BM_WorldUpdateInAStorm);

void BM_TrafficFrame(benchmark::State& state) {
    prepareDrive();
    for (auto _ : state) {
        trafficCount = 0;
        for (Vehicle& v : traffic) stampVehicle(v, cityMap);
        for (Vehicle& v : traffic) decideMayMove(v);
        for (Vehicle& v : traffic) moveVehicle(v, cityMap);
        benchmark::DoNotOptimize(trafficCount);
    }
}
BENCHMARK(BM_TrafficFrame);

} // namespace
