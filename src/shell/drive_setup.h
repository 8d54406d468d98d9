// The drive set-up: the order in which the cab, traffic, spots and weather start a drive.
#pragma once
#include "shell/game_records.h"

// Cab reset, traffic set-up, the eight spots and the weather reset, in that order.
void setupDrive(Game& game);
