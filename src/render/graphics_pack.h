// The graphics pack "../data/graphics.pak": unpacking and cutting the art sheet.
#pragma once
#include <cstdint>
#include <string>
#include "platform/graphics.h"
#include "core/screen_record.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "render/sheet_layout.h"

inline constexpr const char* graphicsPackName = "../data/graphics.pak";

// Fills the GameContext and the font's glyphs from the pack, the dashboard panel cut for the
// screen's width and the colour tables made from its palette; reports progress at 1, 40, 60,
// 80, 100.
void loadGraphics(GameContext& context, GameFont& font, const Screen& screen);
// Expands the named pack file into raw (sheetByteCount bytes); the empty text when it filled raw
// exactly, otherwise the fatal-error text saying what is wrong with the file.
std::string unpackPackFile(const char* fileName, uint8_t* raw);
// Copies a sheet rectangle into an image just created with its size; no image ends the program.
void cutImage(const uint8_t* sheet, Image* image, const SheetRect& rect);
