// One drive: set-up, the frame loop in its fixed order, and the end of the drive.
#include "core/city_map.h"
#include "hud/dashboard.h"
#include "platform/input.h"
#include "render/camera.h"
#include "hud/map_view.h"
#include "render/present.h"
#include "render/world_view.h"
#include "shell/drive_profile.h"
#include "shell/drive_setup.h"
#include "core/frame_timer.h"
#include "shell/menu_driver.h"
#include "shell/pause_menu.h"
#include "core/random_table.h"
#include "shell/score_screen.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

namespace {
void setUpDrive(SessionState& state, DriveProfile& profile) {
    setupDrive(state);
    markPickupSquares(state, cityMap);
    state.running = -1;
    state.pauseRequested = 0;
    focusLost(); // a window switch before the drive is not a reason to pause it
    Image& buffer = *backBuffer();
    drawFilledBox(buffer, 0, 0, buffer.width - 1, buffer.height - 1, colourNumber(255));
    drawView(cityMap, camera);
    drawDashboard(state);
    screenTransition(Reveal);
    startProfile(profile);
    fpsReset(fpsCounter);
}

// One frame; false when the pause menu ended the drive (the rest of that frame is skipped).
bool runFrame(SessionState& state, DriveProfile& profile) {
    trafficCount = 0;
    for (Vehicle& vehicle : traffic) stampVehicle(vehicle, cityMap);
    pollControls();
    updateCab();
    // Another window took the keyboard: the drive pauses, as Esc would have done.
    if (focusLost()) state.pauseRequested = -1;
    worldUpdate(state);
    profile.marks[1] = clockSeconds();
    if (state.car.mapView) drawMapView(cityMap);
    else drawView(cityMap, camera);
    profile.marks[2] = clockSeconds();
    if (!state.car.mapView) drawDashboard(state);
    profile.marks[3] = clockSeconds();
    stir(randomTable);
    // Every vehicle decides against the same stamped city before any of them moves.
    for (Vehicle& vehicle : traffic) decideMayMove(vehicle);
    for (Vehicle& vehicle : traffic) moveVehicle(vehicle, cityMap);
    profile.marks[4] = clockSeconds();
    fpsTick(fpsCounter);
    if (state.pauseRequested) {
        if (!runPauseMenu(state)) return false;
        focusLost(); // leaving the window while paused does not pause again
    } else if (settings.showGameStats) {
        drawProfilingOverlay(profile, state);
    }
    updateSound(soundState);
    reportCabPosition(cab.x, cab.y);
    presentFrame(screen);
    updateDriveClock(state);
    profile.lastFrame = clockSeconds() - profile.marks[0];
    profile.marks[0] = clockSeconds();
    profile.durations[4] = profile.marks[0] - profile.marks[4];
    return true;
}
} // namespace

void runDrive(GameContext&) {
    SessionState& state = session;
    DriveProfile profile;
    setUpDrive(state, profile);
    // `running` is only looked at here: the frame in which the clock runs out is finished.
    while (state.running) {
        if (!runFrame(state, profile)) break;
    }
    silenceEffects(soundState);
    if (state.mode == 1) runScoreScreen(state);
    screenTransition(Cover);
}
