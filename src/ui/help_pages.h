// The high-score screen and the help pages.
#pragma once
#include <cstdint>
#include "render/game_context.h"

void runHighScoreScreen(GameContext& context);
void runHelpPages(GameContext& context, int32_t firstPage);
