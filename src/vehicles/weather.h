// Weather, wipers and windshield drops, and the per-frame world update.
#pragma once
#include <cstdint>
#include "core/random_table.h"
#include "core/session_state.h"
#include "vehicles/drive_world.h"

// Dry weather, no flash, every drop slot empty, the first weather decision 15 to 44 s away.
void resetWeather(SessionState& state, RandomTable& table);
// Temperatures, weather, wipers, drops and the guidance target, once per frame after the cab.
void worldUpdate(DriveWorld& world, const DriveFrame& frame);
// Angle distance, in tenths of a degree, within which the blade wipes a drop at this frame rate.
int32_t wipeTolerance(float fps);
