// The player's cab: driving, engine, temperatures, wear and the in-drive toggles.
#pragma once
#include <cstdint>
#include "core/angle_tables.h"
#include "core/car_state.h"
#include "core/city_map.h"
#include "core/drive_input.h"
#include "core/pose.h"
#include "core/session_state.h"
#include "vehicles/drive_world.h"

// One frame of the cab from the frame's input: the one-shot command, the garage, engine,
// steering, grip, brakes, the pickup test, the wreck rule, collisions, the move, the sound
// channels and skid marks.
void updateCab(DriveWorld& world, const DriveInput& input, const DriveFrame& frame);
// The frame's one-shot command: of the actions released this frame, the first in the order
// StartEngine, Reverse, Wiper, MapZoom, ToggleMap, Exit, FindHome, GameStats, LowDetail; 0 when
// none is. Only that one is acted on (the last two by the drive loop).
int32_t oneShotAction(const DriveInput& input);
// Adds to wear gauge 1 (body), 2 (brakes) or 3 (fuel), clamped to at most 1.0.
void addWear(CarState& car, int32_t gauge, float amount);
// Engine, gear and wipers off, temperatures 0, the cab on the city's home spot facing heading 90.
void resetCab(SessionState& state, Pose& cab, const CityMap& city, const AngleTables& angles);
// First step of the world update: smoothed speed, engine and brake temperatures, overheating.
void updateEngineTemperatures(SessionState& state, const Pose& cab, double step);
