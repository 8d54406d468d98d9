// The main menu, the arcade menu and the save-slot menu.
#pragma once
#include <cstdint>
#include "render/game_context.h"

enum class MenuKind { Main, Arcade, SaveSlots };

// The chosen item, 1 to the number of items of that kind.
int32_t runMenuScreen(GameContext& context, MenuKind kind);
