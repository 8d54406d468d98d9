// One drive: set-up, the frame loop in its fixed order, and the end of the drive.
#include "core/drive_input.h"
#include "core/frame_timer.h"
#include "core/random_table.h"
#include "core/settings.h"
#include "hud/dashboard.h"
#include "hud/map_view.h"
#include "platform/input.h"
#include "render/present.h"
#include "render/screen.h"
#include "shell/demos.h"
#include "shell/drive_profile.h"
#include "shell/drive_scenes.h"
#include "shell/drive_setup.h"
#include "shell/menu_driver.h"
#include "shell/pause_menu.h"
#include "shell/score_screen.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

namespace {
void setUpDrive(Game& game, DriveProfile& profile) {
    ProgramRecords& program = game.program;
    SessionState& state = game.drive.session;
    setupDrive(game);
    markPickupSquares(state, game.drive.city);
    state.running = -1;
    state.pauseRequested = 0;
    tapeFocusLost(program.tape); // a window switch before the drive is not a reason to pause it
    Image& buffer = frameOf(game.ui);
    drawFilledBox(buffer, 0, 0, buffer.width - 1, buffer.height - 1, colourNumber(255));
    drawDriveView(game);
    drawDashboard(state, hudSceneOf(game, isHeld(program.keys, Handbrake)));
    screenTransition(game.ui, Reveal);
    startProfile(profile, clockSeconds(game.ui.clock));
    fpsReset(program.fps);
}

// The overlay and detail switches are the drive loop's: they change the settings, which the
// cab does not own. They count only when no other one-shot command came first this frame.
void switchOptions(Settings& settings, const DriveInput& input) {
    const int32_t action = oneShotAction(input);
    if (action == GameStats) settings.showGameStats = flippedOption(settings.showGameStats);
    else if (action == LowDetail) settings.lowDetail = flippedOption(settings.lowDetail);
}

// One frame; false when the pause menu ended the drive (the rest of that frame is skipped).
bool runFrame(Game& game, DriveProfile& profile) {
    ProgramRecords& program = game.program;
    DriveRecords& drive = game.drive;
    SessionState& state = drive.session;
    GameClock& clock = game.ui.clock;
    drive.trafficCount = 0;
    for (Vehicle& vehicle : drive.traffic) stampVehicle(vehicle, drive.city, drive.trafficCount);
    pollControls(game.ui);
    DriveInput input = driveInputOf(program.keys);
    DriveWorld world = driveWorldOf(game);
    updateCab(world, input, driveFrameOf(game));
    switchOptions(program.settings, input);
    // Another window took the keyboard: the drive pauses, as Esc would have done.
    input.focusLost = tapeFocusLost(program.tape);
    if (input.focusLost) state.pauseRequested = -1;
    worldUpdate(world, driveFrameOf(game));
    profile.marks[1] = clockSeconds(clock);
    if (state.car.mapView) {
        drawMapView(state, hudSceneOf(game, held(input, Handbrake)), frameCoins(drive.coins, program.randomTable));
    } else {
        drawDriveView(game);
    }
    profile.marks[2] = clockSeconds(clock);
    if (!state.car.mapView) drawDashboard(state, hudSceneOf(game, held(input, Handbrake)));
    profile.marks[3] = clockSeconds(clock);
    stir(program.randomTable);
    // Every vehicle decides against the same stamped city before any of them moves.
    for (Vehicle& vehicle : drive.traffic) decideMayMove(vehicle, drive.city, drive.cab);
    const double step = fpsScale(program.fps);
    for (Vehicle& vehicle : drive.traffic) {
        moveVehicle(vehicle, drive.city, drive.cab, program.randomTable, program.angles, step);
    }
    profile.marks[4] = clockSeconds(clock);
    fpsTick(program.fps, clock);
    if (state.pauseRequested) {
        if (!runPauseMenu(game)) return false;
        tapeFocusLost(program.tape); // leaving the window while paused does not pause again
    } else if (program.settings.showGameStats) {
        drawProfilingOverlay(profile, state, program.fps, drive.trafficCount, program.font, frameOf(game.ui));
    }
    updateSound(program.sound);
    reportCabPosition(drive.cab.x, drive.cab.y);
    presentFrame(program.screen);
    updateDriveClock(state, fpsScale(program.fps));
    profile.lastFrame = clockSeconds(clock) - profile.marks[0];
    profile.marks[0] = clockSeconds(clock);
    profile.durations[4] = profile.marks[0] - profile.marks[4];
    return true;
}
} // namespace

void runDrive(Game& game) {
    SessionState& state = game.drive.session;
    DriveProfile profile;
    startDemoDrive(game);
    setUpDrive(game, profile);
    // `running` is only looked at here: the frame in which the clock runs out is finished.
    while (state.running) {
        if (!runFrame(game, profile)) break;
    }
    endDemoDrive(game);
    silenceEffects(game.program.sound);
    if (state.mode == 1) runScoreScreen(game);
    screenTransition(game.ui, Cover);
}
