// The menu widget and the page helpers: title band, transitions, tint, scaled art, backdrop.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "platform/graphics.h"
#include "core/fixed_text.h"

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

void menuReset(Menu& menu);
void menuAdd(Menu& menu, std::string_view text);
int32_t menuLayout(Menu& menu, int32_t y, int32_t style);
int32_t menuRun(Menu& menu);
void drawTitle(std::string_view text);
void tintScreen(int32_t plane);
void screenTransition(int32_t mode);
void drawScaledImage(const Image& image, int32_t x, int32_t y);
void plotPixel(int32_t x, int32_t y, uint8_t colour);
void drawScrollingBackdrop();
