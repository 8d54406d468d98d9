// The options screen and the control redefinition.
#pragma once
#include <cstdint>
#include <string_view>
#include "core/settings.h"
#include "ui/ui.h"

// The nine lines until the way back; the options are saved on leaving (the player is told when
// they could not be).
void runOptionsScreen(Ui& ui, Settings& settings);
// Asks for the key of one slot until one that no other slot holds is pressed.
void promptForKey(Ui& ui, int32_t slot, std::string_view label);
