// The cab's slow quantities: wear gauges, temperatures and the reset at the start of a drive.
#include "vehicles/cab.h"

#include <algorithm>
#include <cmath>

#include "core/city_map.h"
#include "core/numeric.h"
#include "core/pose.h"

// Keeps the wear gauges at or below 1.0, puts the cab into its starting state, and steps speed and
// temperatures by the frame scale. Decay factors are raised to the power of step, so a few long
// frames cool the cab about as much as many short ones. Hot brakes pass their wear on through
// addWear.
void addWear(CarState& car, int32_t gauge, float amount) {
    float* value = gauge == 1 ? &car.bodyDamage : gauge == 2 ? &car.brakeDamage : gauge == 3 ? &car.fuelUsed : nullptr;
    if (value == nullptr) return;
    *value = std::min(*value + amount, 1.0f);
}

void resetCab(SessionState& state, Pose& cab, const CityMap& city, const AngleTables& angles) {
    CarState& car = state.car;
    car.engineOn = 0;
    car.reverseGear = 0;
    car.wipersOn = 0;
    state.wiperAngle = 3.2044f;
    state.wiperDirection = 1;
    car.engineTemp = 0;
    car.brakeHeat = 0;
    car.boost = 0;
    cab.z = 0;
    cab.zRate = 0.1f;
    cab.x = city.homeX;
    cab.y = city.homeY;
    cab.vx = 0;
    cab.vy = 0;
    cab.angle = 0;
    // The turn is relative, so angle is zeroed first and the cab ends at 90 whatever it faced
    // before.
    turn(cab, 90.0f, angles);
    cab.turnRate = 0;
    car.minimapZoom = -1;
    car.mapView = 0;
    car.gpsHome = 0;
}

void updateEngineTemperatures(SessionState& state, const Pose& cab, double step) {
    CarState& car = state.car;
    const float carSpeed = speed(cab);
    const double k = std::pow(0.995, step);
    state.smoothedSpeed = toSingle(k * state.smoothedSpeed + (1.0 - k) * carSpeed);
    // Heating and cooling balance: at step 1 and radiatorStage 0 a steady speed of 1 settles near
    // 0.01 x 0.998 / 0.002 = 4.99, just under the cut-out at 5.
    car.engineTemp = toSingle(car.engineTemp + step * carSpeed * 0.01);
    const double brakeCooling = std::pow(0.999 - 0.0002 * car.brakeStage, step);
    car.brakeHeat = std::max(toSingle(car.brakeHeat * brakeCooling), 0.0f);
    const double engineCooling = std::pow(0.998 - 0.0005 * car.radiatorStage, step);
    car.engineTemp = std::max(toSingle(car.engineTemp * engineCooling), 0.0f);
    if (car.brakeHeat > 1.0f) addWear(car, 2, toSingle(step * 0.0002));
    // Overheating stops the engine without a message: the engine notice shows it.
    if (car.engineTemp > 5.0f) car.engineOn = 0;
}
