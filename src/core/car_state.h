// CarState: the cab's upgrade stages, switches, temperatures and wear gauges.
#pragma once
#include <cstdint>

struct CarState {
    int8_t turboStage = 0;
    int8_t radiatorStage = 0;
    int8_t brakeStage = 0;
    int8_t tireStage = 0;
    int8_t engineOn = 0; // booleans: -1 true, 0 false
    int8_t reverseGear = 0;
    int8_t wipersOn = 0;
    int8_t minimapZoom = 0;
    int8_t mapView = 0;
    int8_t gpsHome = 0;
    float engineTemp = 0; // the engine stops above 5.0
    float brakeHeat = 0;
    float boost = 0;       // 0 to 0.55 x turboStage
    float bodyDamage = 0;  // wear gauge 1
    float brakeDamage = 0; // wear gauge 2
    float fuelUsed = 0;    // wear gauge 3
};
