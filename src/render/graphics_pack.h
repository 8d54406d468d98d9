// The graphics pack "../data/graphics.pak": unpacking and cutting the art sheet.
#pragma once
#include "render/game_context.h"

// Fills the GameContext and the font glyphs from the pack; reports progress at 1, 40, 60, 80, 100.
void loadGraphics(GameContext& context);
