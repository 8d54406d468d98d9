// The driving work of one frame: the cab, the world update in a storm, and the 32 vehicles'
// stamp, may-move test and move, in a generated city.
#include <benchmark/benchmark.h>

#include <memory>
#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/drive_input.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "shell/drive_scenes.h"
#include "shell/drive_setup.h"
#include "test_game.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

namespace {

// Fresh records for one benchmark: the city generated from seed 77 and an arcade drive set up
// in it at 640x480, the frame counter measuring 50 frames per second.
std::unique_ptr<TestGame> prepareDrive() {
    auto records = std::make_unique<TestGame>();
    TestGame& r = *records;
    buildAngleTables(r.angles);
    seed(r.randomTable, r.general, 77.0);
    makeDefaults(r.settings, r.keys, r.screen.mode);
    generateCity(r.city, r.randomTable, r.angles);
    r.screen.width = 640;
    r.screen.height = 480;
    r.session = SessionState{};
    r.session.mode = 1;
    r.session.running = -1;
    r.session.dashboardHeight = 120;
    r.session.car.turboStage = 1;
    setupDrive(*r.game);
    fpsReset(r.fps);
    r.fps.scale = 1.0;
    r.fps.fps = 50.0f;
    return records;
}

void BM_CabUpdate(benchmark::State& state) {
    const std::unique_ptr<TestGame> records = prepareDrive();
    TestGame& r = *records;
    r.session.car.engineOn = -1;
    r.keys.down[Accelerate - 1] = -1;
    r.keys.down[TurnRight - 1] = -1;
    DriveWorld world = r.world();
    for (auto _ : state) {
        // As the drive loop does: the controls and the frame's measure are read each frame.
        updateCab(world, driveInputOf(r.keys), r.frame());
        benchmark::DoNotOptimize(r.cab.x);
    }
}
BENCHMARK(BM_CabUpdate);

void BM_WorldUpdateInAStorm(benchmark::State& state) {
    const std::unique_ptr<TestGame> records = prepareDrive();
    TestGame& r = *records;
    SessionState& session = r.session;
    session.raining = -1;
    session.storm = -1;
    session.car.engineOn = -1;
    session.car.wipersOn = -1;
    DriveWorld world = r.world();
    for (auto _ : state) {
        worldUpdate(world, r.frame());
        session.frameCounter += 1;
        benchmark::DoNotOptimize(session.nextDrop);
    }
}
BENCHMARK(BM_WorldUpdateInAStorm);

void BM_TrafficFrame(benchmark::State& state) {
    const std::unique_ptr<TestGame> records = prepareDrive();
    TestGame& r = *records;
    int32_t& trafficCount = r.drive.trafficCount;
    const double step = fpsScale(r.fps);
    for (auto _ : state) {
        trafficCount = 0;
        for (Vehicle& v : r.traffic) stampVehicle(v, r.city, trafficCount);
        for (Vehicle& v : r.traffic) decideMayMove(v, r.city, r.cab);
        for (Vehicle& v : r.traffic) moveVehicle(v, r.city, r.cab, r.randomTable, r.angles, step);
        benchmark::DoNotOptimize(trafficCount);
    }
}
BENCHMARK(BM_TrafficFrame);

} // namespace
