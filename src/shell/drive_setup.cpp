// One drive's start: each folder resets its own records, in the order the random draws need.
#include "shell/drive_setup.h"

#include "trips/trips.h"
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

void setupDrive(SessionState& state) {
    resetCab(state);
    setupTraffic();
    setupPickups(state);
    resetWeather(state);
    state.car.minimapZoom = -1;
    state.car.mapView = 0;
    state.car.gpsHome = 0;
}
