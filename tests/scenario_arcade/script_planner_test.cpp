// Not a check: writes the key scripts of the arcade scenarios. The scripts are fixed lists of key
// events by frame; when the cab's handling changes, rerun this and paste its output over them:
//   build/tests/test_scenario_arcade --gtest_also_run_disabled_tests --gtest_filter='ScriptPlanner*'
// It drives the drive loop's steps itself, choosing keys from what it sees each frame: cruise up
// the avenue, brake before the target square and creep through it below 0.1 cells a step.
#include <cstdio>
#include "core/drive_input.h"
#include "hud/dashboard.h"
#include "render/present.h"
#include "render/world_view.h"
#include "scenario_fixture.h"
#include "ui/menu.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"
#include "shell/drive_scenes.h"
#include "shell/drive_setup.h"

namespace {

constexpr int32_t keyS = 31, keyUp = 72, keyDown = 80;

struct Planner {
    const Pose& cab;
    uint64_t frame = 0;
    bool up = false, down = false;
    void hold(int32_t scancode, bool& held, bool want) {
        if (held == want) return;
        held = want;
        if (want) headless::pressKey(scancode);
        else headless::releaseKey(scancode);
        std::printf("{%llu, %d, %d}, ", static_cast<unsigned long long>(frame), scancode, want ? 1 : 0);
    }
    // Keys for this frame on the way to the row targetY, cruising between the two speeds.
    void approach(float targetY, float slow, float fast) {
        float v = speed(cab);
        float brakeDistance = v * v / (2 * 0.0045f) + 20;
        if (cab.y < targetY - brakeDistance) {
            hold(keyDown, down, false);
            if (v > fast) hold(keyUp, up, false);
            else if (v < slow) hold(keyUp, up, true);
        } else if (v > 0.08f) {
            hold(keyUp, up, false);
            hold(keyDown, down, true);
        } else {
            hold(keyDown, down, false);
            if (v > 0.07f) hold(keyUp, up, false);
            else if (v < 0.03f) hold(keyUp, up, true);
        }
    }
    void stop() {
        hold(keyUp, up, false);
        hold(keyDown, down, speed(cab) > 0.02f);
    }
};

// The drive loop's frame, as runDrive has it, without the pause menu and the overlay.
void frame(TestGame& run) {
    DriveRecords& drive = run.drive;
    drive.trafficCount = 0;
    for (Vehicle& vehicle : drive.traffic) stampVehicle(vehicle, drive.city, drive.trafficCount);
    pollControls(run.ui);
    const DriveInput input = driveInputOf(run.keys);
    DriveWorld world = run.world();
    updateCab(world, input, run.frame());
    // The overlay and detail switches, which the drive loop keeps.
    const int32_t action = oneShotAction(input);
    if (action == GameStats) run.settings.showGameStats = flippedOption(run.settings.showGameStats);
    else if (action == LowDetail) run.settings.lowDetail = flippedOption(run.settings.lowDetail);
    worldUpdate(world, run.frame());
    drawDriveView(*run.game);
    drawDashboard(run.session, hudSceneOf(*run.game, held(input, Handbrake)));
    stir(run.randomTable);
    for (Vehicle& vehicle : drive.traffic) decideMayMove(vehicle, drive.city, drive.cab);
    const double step = fpsScale(run.fps);
    for (Vehicle& vehicle : drive.traffic) {
        moveVehicle(vehicle, drive.city, drive.cab, run.randomTable, run.angles, step);
    }
    fpsTick(run.fps, run.ui.clock);
    updateSound(run.sound);
    presentFrame(run.screen);
    updateDriveClock(run.session, fpsScale(run.fps));
}

// Set-up as runDrive does it; the reveal transition's presents are printed for the scenario.
void startDrive(TestGame& run) {
    SessionState& state = run.session;
    setupDrive(*run.game);
    markPickupSquares(state, run.city);
    state.running = -1;
    state.pauseRequested = 0;
    Image& buffer = frameOf(run.ui);
    drawFilledBox(buffer, 0, 0, buffer.width - 1, buffer.height - 1, colourNumber(255));
    drawDriveView(*run.game);
    drawDashboard(state, hudSceneOf(*run.game, isHeld(run.keys, Handbrake)));
    screenTransition(run.ui, Reveal);
    std::printf("reveal presents %llu\n", static_cast<unsigned long long>(headless::presentCount()));
    fpsReset(run.fps);
}

} // namespace

TEST(ScriptPlanner, DISABLED_ParcelTrip) {
    TestGame run;
    scenario::startGame(run, 320, 200, 17);
    SessionState& session = run.session;
    startDrive(run);
    Planner plan{run.cab};
    int phase = 0; // 0 to the parcel, 1 to its destination, 2 delivered
    for (plan.frame = 1; session.running; ++plan.frame) {
        if (plan.frame == 1) headless::pressKey(keyS), std::printf("{1, %d, 1}, ", keyS);
        if (plan.frame == 3) headless::releaseKey(keyS), std::printf("{3, %d, 0}, ", keyS);
        if (phase == 0 && session.currentTrip) phase = 1;
        if (phase == 1 && !session.currentTrip) phase = 2;
        if (plan.frame > 5 && phase < 2) plan.approach(phase == 0 ? 547.0f : 951.0f, 0.5f, 0.62f);
        else if (phase == 2) plan.stop();
        frame(run);
    }
    std::printf("\nframes %llu score %d trips %d stars %d\n",
                static_cast<unsigned long long>(session.frameCounter),
                session.score,
                session.totalTrips,
                session.totalStars);
}

TEST(ScriptPlanner, DISABLED_ToThePassenger) {
    TestGame run;
    scenario::startGame(run, 320, 200, 201);
    SessionState& session = run.session;
    startDrive(run);
    Planner plan{run.cab};
    for (plan.frame = 1; plan.frame < 1200; ++plan.frame) {
        if (plan.frame == 1) headless::pressKey(keyS), std::printf("{1, %d, 1}, ", keyS);
        if (plan.frame == 3) headless::releaseKey(keyS), std::printf("{3, %d, 0}, ", keyS);
        if (plan.frame > 5 && !session.currentTrip) plan.approach(240.0f, 0.3f, 0.42f);
        else if (session.currentTrip) plan.stop();
        frame(run);
    }
    std::printf("\npassenger aboard: spot %d, preferred speed %.3f\n", session.currentTrip, session.preferredSpeed);
}
