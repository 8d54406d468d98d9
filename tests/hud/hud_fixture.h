// A bare screen of either size with a marker font: glyph g in style s is a 10x10 image whose
// pixel (0, 0) holds colour 100 + g and pixel (1, 0) colour 200 + s.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "core/city_map.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "ui/controls.h"
#include "ui/text.h"

class HudTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One font for the whole program, as the game has it.
        static bool made = false;
        if (made) return;
        made = true;
        for (int g = 0; g < 51; ++g) {
            for (int s = 0; s < 5; ++s) {
                Image* image = createImage(10, 10);
                image->pixels[0] = static_cast<uint8_t>(100 + g);
                image->pixels[1] = static_cast<uint8_t>(200 + s);
                gameFont.glyph[g][s] = image;
            }
        }
    }

    void TearDown() override {
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        screen.backBuffer = nullptr;
    }

    static void useScreen(int width, int height) {
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        screen.width = width;
        screen.height = height;
        screen.backBuffer = createImage(width, height);
        screen.pixels = screen.backBuffer->pixels;
        screen.pitch = screen.backBuffer->pitch;
        screen.mode = width == 320 ? 3 : 4;
        session.dashboardHeight = width == 320 ? 68 : 164;
    }

    static void clearScreen() { drawFilledBox(*screen.backBuffer, 0, 0, screen.width - 1, screen.height - 1, 0); }

    static int pixel(int x, int y) { return readPixel(*screen.backBuffer, x, y); }

    // Glyph number drawn with its top-left corner at (x, y), or -1.
    static int glyphAt(int x, int y) {
        int c = pixel(x, y);
        return c >= 100 && c < 151 && pixel(x + 1, y) >= 200 ? c - 100 : -1;
    }

    static int countColour(int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    }

    static int countAll(int colour) { return countColour(0, 0, screen.width - 1, screen.height - 1, colour); }

    // The pixels of a rectangle as a string, for comparing two drawings.
    static std::string region(int x1, int y1, int x2, int y2) {
        std::string out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) out += static_cast<char>(pixel(x, y));
        return out;
    }
};
