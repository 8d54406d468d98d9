// The drive set-up: the order in which the cab, traffic, spots and weather start a drive.
#pragma once
#include "core/session_state.h"

// Cab reset, traffic set-up, the eight spots and the weather reset, in that order.
void setupDrive(SessionState& state);
