// The state hash of a drive: one number that any difference in where a drive has got to changes.
#pragma once
#include <cstdint>
#include "shell/game_records.h"

// FNV-1a over the cab's pose, the score and clock, the stars and trips, the car's fuel, wear and
// heat, the trip in progress and the pickups done, and every vehicle of the traffic.
uint64_t driveStateHash(const DriveRecords& drive);
