// The dashboard and everything drawn over the view while driving.
#pragma once
#include "shell/session_state.h"

void drawDashboard(SessionState& state);
