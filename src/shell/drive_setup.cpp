// One drive's start: each folder resets its own records, in the order the random draws need.
#include "shell/drive_setup.h"

#include "trips/trips.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

void setupDrive(Game& game) {
    ProgramRecords& program = game.program;
    DriveRecords& drive = game.drive;
    SessionState& state = drive.session;
    resetCab(state, drive.cab, drive.city, program.angles);
    setupTraffic(drive.traffic, drive.city, program.randomTable, program.angles);
    setupPickups(state, drive.city, program.randomTable, program.general);
    resetWeather(state, program.randomTable);
    state.car.minimapZoom = -1;
    state.car.mapView = 0;
    state.car.gpsHome = 0;
}
