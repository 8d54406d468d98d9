// The graphics pack "../data/graphics.pak": unpacking and cutting the art sheet.
#pragma once
#include <cstdint>
#include "platform/graphics.h"
#include "render/game_context.h"
#include "render/sheet_layout.h"

inline constexpr const char* graphicsPackName = "../data/graphics.pak";

// Fills the GameContext and the font glyphs from the pack; reports progress at 1, 40, 60, 80, 100.
void loadGraphics(GameContext& context);
// Copies a sheet rectangle into an image just created with its size; no image ends the program.
void cutImage(const uint8_t* sheet, Image* image, const SheetRect& rect);
