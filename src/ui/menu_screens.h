// The main menu, the arcade menu and the save-slot menu.
#pragma once
#include <cstdint>
#include "ui/ui.h"

enum class MenuKind { Main, Arcade, SaveSlots };

// The chosen item, 1 to the number of items of that kind.
int32_t runMenuScreen(Ui& ui, MenuKind kind);
