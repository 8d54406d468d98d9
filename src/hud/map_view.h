// The full-screen map view.
#pragma once
#include <array>
#include <cstdint>
#include "core/session_state.h"
#include "hud/hud_scene.h"

// The ground around the cab in a slanted projection with the frame's coins and flash colour, the
// cab's arrow and the clock.
void drawMapView(const SessionState& state, const HudScene& scene, const std::array<uint8_t, 256>& coins);
