// Weather, wipers and windshield drops, and the per-frame world update.
#pragma once
#include "shell/session_state.h"

void resetWeather(SessionState& state);
// Temperatures, weather, wipers, drops and the guidance target, once per frame after the cab.
void worldUpdate(SessionState& state);
