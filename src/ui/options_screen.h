// The options screen and the control redefinition.
#pragma once
#include <cstdint>
#include <string_view>
#include "render/game_context.h"

void runOptionsScreen(GameContext& context);
void promptForKey(GameContext& context, int32_t slot, std::string_view label);
