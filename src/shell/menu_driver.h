// The menu driver and the drive loop.
#pragma once
#include <cstdint>
#include "render/game_context.h"
#include "core/session_state.h"

[[noreturn]] void runMenuDriver(GameContext& context);
// Runs one drive with the session as prepared by the caller.
void runDrive(GameContext& context);
