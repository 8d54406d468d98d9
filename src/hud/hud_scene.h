// HudScene: what the HUD draws over the view besides the session: where it draws, the art and
// lettering it draws with, and the frame's facts it reads. The drive loop makes one a frame.
#pragma once
#include <cstdint>
#include "core/city_map.h"
#include "core/pose.h"
#include "platform/graphics.h"
#include "render/game_context.h"
#include "render/game_font.h"

struct HudScene {
    Image& target; // the back buffer
    const GameFont& font;
    const GameContext& art;
    const Pose& cab;
    const CityMap& city;
    bool handbrakeHeld = false; // the right hand is on the brake, not the wheel
    bool showGameStats = false; // the profiling overlay takes the corner of the guidance lines
    bool lowDetail = false;     // no minimap
    uint8_t pickupColour = 1;   // this frame's flash colour of the pickup squares
};
