// The career's chaining: slot menu, garage and career drives until the player saves.
#pragma once
#include "shell/game_records.h"

// The main menu's "career mode": slot menu, garage and career drives.
void runCareer(Game& game);
