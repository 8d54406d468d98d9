// One whole drive frame, everything but the presentation: traffic stamping, keys, cab, world
// update, the view, the dashboard with its overlays and minimap, traffic movement, the frame
// counter, sound and the drive clock. In a generated city with traffic, rain and a passenger
// aboard, at 640x480 and at 320x200. Last, such frames presented one after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>
#include "city/city_generator.h"
#include "core/city_map.h"
#include "core/drive_input.h"
#include "hud/dashboard.h"
#include "platform/devices/screenshot.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "shell/drive_scenes.h"
#include "shell/drive_setup.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"
#include "bench_poses.h"
#include "platform/sdl/texture_path.h"

namespace {

// Fresh records for one benchmark: the pack's art for the screen, the city generated from seed
// 77 (a few milliseconds, before anything is timed), and an arcade drive set up in it with a
// passenger aboard, the engine running and rain falling.
class BenchDrive : public TestGame {
public:
    BenchDrive(int32_t width, int32_t height);
    ~BenchDrive() { destroyImage(screen.backBuffer); }
    BenchDrive(const BenchDrive&) = delete;
    BenchDrive& operator=(const BenchDrive&) = delete;
    // One drive frame, everything but the presentation, in the drive loop's order.
    void driveFrame();

private:
    void loadArtFor(int32_t width, int32_t height);
};

// The pack is read from ../data relative to the run folder beside this program.
void BenchDrive::loadArtFor(int32_t width, int32_t height) {
    std::error_code failure;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(self.parent_path() / ".." / "run", failure);
    screen.width = width;
    screen.height = height;
    setupScreen(screen, width == 320 ? 3 : 4);
    loadGraphics(art, font, screen);
    std::filesystem::current_path(before, failure);
}

BenchDrive::BenchDrive(int32_t width, int32_t height) {
    loadArtFor(width, height);
    buildAngleTables(angles);
    seed(randomTable, general, 77.0);
    generateCity(city, randomTable, angles);
    makeDefaults(settings, keys, screen.mode);
    settings.lowDetail = 0;
    session = SessionState{};
    session.dashboardHeight = width == 320 ? 68 : 164;
    setupCamera(camera, screen.width, screen.height, session.dashboardHeight);
    session.mode = 1;
    session.running = -1;
    session.car.turboStage = 1;
    setClock(session, 2, 0);
    setupDrive(*game);
    markPickupSquares(session, city);
    session.car.engineOn = -1;
    session.car.wipersOn = -1;
    session.raining = -1;
    pickUp(session, city, randomTable, 1);
    // Out of the garage onto open sky, so that the rain reaches the windshield.
    for (int32_t y = static_cast<int32_t>(cab.y); y < cityCells - 1; ++y) {
        uint32_t cell = mapCell(city, static_cast<int32_t>(cab.x), y);
        if (isOpen(cell) && !isRoofed(cell)) {
            cab.y = static_cast<float>(y) + 0.5f;
            break;
        }
    }
    fpsReset(fps);
}

void BenchDrive::driveFrame() {
    int32_t& trafficCount = drive.trafficCount;
    trafficCount = 0;
    for (Vehicle& vehicle : traffic) stampVehicle(vehicle, city, trafficCount);
    pollControls(ui);
    const DriveInput input = driveInputOf(keys);
    DriveWorld simulation = world();
    updateCab(simulation, input, frame());
    worldUpdate(simulation, frame());
    drawDriveView(*game);
    drawDashboard(session, hudSceneOf(*game, held(input, Handbrake)));
    stir(randomTable);
    for (Vehicle& vehicle : traffic) decideMayMove(vehicle, city, cab);
    const double step = fpsScale(fps);
    for (Vehicle& vehicle : traffic) moveVehicle(vehicle, city, cab, randomTable, angles, step);
    fpsTick(fps, ui.clock);
    // The bench's clock does not run: keep the frame a fiftieth of a second.
    fps.scale = 1.0;
    fps.fps = 50.0f;
    updateSound(sound);
    updateDriveClock(session, fpsScale(fps));
}

void BM_DriveFrame(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    BenchDrive d(width, height);
    for (auto _ : state) {
        d.driveFrame();
        // Keep the drive going: the clock full, the bubble up, the passenger aboard.
        d.session.clockMinutes = 2;
        d.session.messageTime = 100;
        d.session.running = -1;
        benchmark::DoNotOptimize(d.screen.pixels);
    }
    state.counters["drops"] = 0;
    for (const WindshieldDrop& drop : d.session.drops) state.counters["drops"] += drop.active ? 1 : 0;
    state.counters["cars"] = d.drive.trafficCount;
}
BENCHMARK(BM_DriveFrame)
    ->Args({640, 480})
    ->Args({320, 200})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Presenting drive frames one after another, as the real program does on the software renderer
// (the compare with the window's picture and the drawing of what changed, into a hidden window;
// skipped without a display). Sixty frames of a drive are recorded first, the cab carried
// forward along its heading and, with range(2), turning.
void BM_PresentDriveFrames(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t height = static_cast<int32_t>(state.range(1));
    const int32_t aspectHeight = height == 200 ? 240 : height;
    BenchDrive d(width, height);
    std::vector<Image*> frames;
    for (int32_t i = 0; i < 60; ++i) {
        d.driveFrame();
        d.session.clockMinutes = 2;
        d.session.messageTime = 100;
        d.session.running = -1;
        d.cab.x += d.cab.dirX * 0.02f;
        d.cab.y += d.cab.dirY * 0.02f;
        if (state.range(2) != 0) turn(d.cab, 0.3f, d.angles);
        Image* frame = createImage(width, height);
        putImage(*frame, *d.screen.backBuffer, 0, 0, PutMode::Solid);
        frames.push_back(frame);
    }
    TexturePath* path = openTexturePath("bench", 640, 480, false, false);
    if (path == nullptr) {
        state.SkipWithError("no display to open a window on");
    } else {
        std::array<uint8_t, 768> palette{};
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7);
        size_t next = 0;
        for (auto _ : state) {
            presentPageIfChanged(*path, *frames[next], palette, width, aspectHeight);
            next = (next + 1) % frames.size();
        }
        state.SetLabel(texturePathRendererName(*path));
        closeTexturePath(path);
    }
    for (Image* frame : frames) destroyImage(frame);
}
BENCHMARK(BM_PresentDriveFrames)
    ->ArgNames({"width", "height", "turning"})
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({320, 200, 1})
    ->Unit(benchmark::kMicrosecond);

// The same frame over the pose set, the cab set down at each pose before its frame.
void BM_DriveFramePoses(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    BenchDrive d(width, height);
    d.settings.daytime = state.range(2) != 0 ? -1 : 0;
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(d.city, d.angles);
    benchposes::measurePoses(
        state,
        poses,
        [&d](const benchposes::BenchPose& pose) {
            d.cab.x = pose.x;
            d.cab.y = pose.y;
            d.cab.angle = pose.angle;
            turn(d.cab, 0.0f, d.angles);
            d.session.clockMinutes = 2;
            d.session.messageTime = 100;
            d.session.running = -1;
        },
        [&d] {
            d.driveFrame();
            benchmark::DoNotOptimize(d.screen.pixels);
        });
}
BENCHMARK(BM_DriveFramePoses)
    ->ArgNames({"width", "height", "day"})
    ->ArgsProduct({{640}, {480}, {0, 1}})
    ->Args({320, 200, 0})
    ->Args({320, 200, 1})
    ->Unit(benchmark::kMillisecond);

// Consecutive frames of a drive, as the view meets them in play: from each street, crossing and
// highway pose of the set the cab rolls forward a tenth of a cell a frame for 30 frames, weaving,
// before it is set down at the next. Unlike the pose set's, each frame follows closely on the last.
void BM_DriveFramesInARow(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t height = static_cast<int32_t>(state.range(1));
    BenchDrive d(width, height);
    d.settings.lowDetail = state.range(2) != 0 ? -1 : 0;
    const std::vector<benchposes::BenchPose> poses = benchposes::poseSet(d.city, d.angles);
    constexpr int32_t framesPerPose = 30;
    for (auto _ : state) {
        for (const benchposes::BenchPose& pose : poses) {
            d.cab.x = pose.x;
            d.cab.y = pose.y;
            d.cab.angle = pose.angle;
            turn(d.cab, 0.0f, d.angles);
            for (int32_t step = 0; step < framesPerPose; ++step) {
                d.session.clockMinutes = 2;
                d.session.messageTime = 100;
                d.session.running = -1;
                d.driveFrame();
                benchmark::DoNotOptimize(d.screen.pixels);
                d.cab.x += d.cab.dirX * 0.1f;
                d.cab.y += d.cab.dirY * 0.1f;
                turn(d.cab, (step / 10) % 2 == 0 ? 0.4f : -0.4f, d.angles);
            }
        }
    }
    const double frames = static_cast<double>(state.iterations()) * static_cast<double>(poses.size() * framesPerPose);
    state.counters["frame_us"] =
        benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DriveFramesInARow)
    ->ArgNames({"width", "height", "lowDetail"})
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({320, 200, 0})
    ->Args({320, 200, 1})
    ->Unit(benchmark::kMillisecond);

// The HUD alone: dashboard, overlays and minimap over the same frame.
void BM_DashboardAndOverlays(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    BenchDrive d(width, height);
    for (int i = 0; i < 200; ++i) d.driveFrame();
    for (auto _ : state) {
        d.session.messageTime = 100;
        drawDashboard(d.session, hudSceneOf(*d.game, isHeld(d.keys, Handbrake)));
        benchmark::DoNotOptimize(d.screen.pixels);
    }
}
BENCHMARK(BM_DashboardAndOverlays)->Args({640, 480})->Args({320, 200})->Unit(benchmark::kMicrosecond);

// The minimap alone over the drive's city, zoomed out (range 0 = 0) and in (1).
void BM_Minimap(benchmark::State& state) {
    BenchDrive d(640, 480);
    for (int i = 0; i < 200; ++i) d.driveFrame();
    d.session.car.minimapZoom = state.range(0) != 0 ? -1 : 0;
    for (auto _ : state) {
        drawMinimap(d.session, hudSceneOf(*d.game, isHeld(d.keys, Handbrake)));
        benchmark::DoNotOptimize(d.screen.pixels);
    }
}
BENCHMARK(BM_Minimap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ten drive frames, the first of which takes a screenshot (range 2 = 1) or not (0): the game
// thread pays for the copy, the writer thread compresses while the next frames are drawn.
// "worst_frame_ms" is the slowest single frame seen.
void BM_DriveFramesWithScreenshot(benchmark::State& state) {
    int32_t width = static_cast<int32_t>(state.range(0));
    int32_t height = static_cast<int32_t>(state.range(1));
    const bool shoot = state.range(2) != 0;
    BenchDrive d(width, height);
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cabrolix-frame-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    double worst = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < 10; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            d.driveFrame();
            if (shoot && frame == 0) saveScreenshot();
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            d.session.clockMinutes = 2;
            d.session.messageTime = 100;
            d.session.running = -1;
            benchmark::DoNotOptimize(d.screen.pixels);
        }
        state.PauseTiming();
        finishScreenshots();
        std::filesystem::remove_all("screenshots");
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DriveFramesWithScreenshot)
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({320, 200, 0})
    ->Args({320, 200, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
