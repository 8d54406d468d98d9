// The menu widget and the page helpers: title band, transitions, tint, scaled art, backdrop.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "core/fixed_text.h"
#include "platform/graphics.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "ui/ui.h"

// Holds a menu's texts, selection and position between the calls menuReset, menuAdd, menuLayout
// and menuRun, made in that order, and declares the drawing helpers that menus and pages share.
struct Menu {
    std::array<Text200, 10> items{};
    int32_t count = 0;
    int32_t selected = 1;
    int32_t top = 0;
    int32_t width = 150;
};

// Modes for screenTransition: the page loops open with Reveal and close with Cover.
constexpr int32_t Reveal = -1;
constexpr int32_t Cover = 0;

// No items, the first one selected.
void menuReset(Menu& menu);
// Appends an item (at most ten).
void menuAdd(Menu& menu, std::string_view text);
// Darkens the box, frames it and writes the items from row y (-1 centres the box); the count.
int32_t menuLayout(Menu& menu, Ui& ui, int32_t y, int32_t style);
// Runs the menu until an item is chosen; Exit chooses the last one. The chosen item.
int32_t menuRun(Menu& menu, Ui& ui);
// The chequered title band across row 10 with the title in style 2.
void drawTitle(const GameFont& font, Image& target, std::string_view text);
// Recolours every pixel through plane 1 (dimmed gray) or 2 (negative).
void tintScreen(Image& target, const GameContext& art, int32_t plane);
// The block dissolve from the back buffer to black (Cover) or from black to it (Reveal).
void screenTransition(Ui& ui, int32_t mode);
// The image at half, full or double size for the target's width; x or y -1 centres it.
void drawScaledImage(Image& target, const Image& image, int32_t x, int32_t y);
// One pixel, nothing outside the target.
void plotPixel(Image& target, int32_t x, int32_t y, uint8_t colour);
// The menu tile across the target, moved one step on by the frame counter.
void drawScrollingBackdrop(Image& target, const GameContext& art, uint64_t& frameCounter);
