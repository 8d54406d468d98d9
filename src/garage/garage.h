// The garage: upgrades, repairs, fuel, radio, career statistics and the career's chaining.
#pragma once
#include <string_view>
#include "render/game_context.h"

void buildGarageEntries(GameContext& context);
// True for "Go to work" with fuel in the tank; false for "Save and exit" or Exit.
bool runGarage(GameContext& context);
// The same, opening with another welcome message (a career that could not be read says so).
bool runGarage(GameContext& context, std::string_view welcome);
// The same, saving the career through saveCareer before "Save and exit", Exit or the close
// request may leave; one that fails keeps the player in the garage with a message.
bool runGarage(GameContext& context, std::string_view welcome, bool (*saveCareer)());
void showCareerStats(GameContext& context);
