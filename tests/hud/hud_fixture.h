// A bare screen of either size with a marker font: glyph g in style s is a 10x10 image whose
// pixel (0, 0) holds colour 100 + g and pixel (1, 0) colour 200 + s. Every test draws on fresh
// records of its own.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include "core/city_map.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "hud/dashboard.h"
#include "hud/hud_scene.h"
#include "hud/segment_text.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "test_game.h"
#include "ui/controls.h"
#include "ui/text.h"

class HudTest : public ::testing::Test, public TestGame {
protected:
    // The records under the names the HUD's own code gives them.
    GameFont& gameFont = font;
    GameContext& gameContext = art;
    CityMap& cityMap = city;
    KeyState& keyState = keys;

    HudTest() {
        for (int g = 0; g < 51; ++g) {
            for (int s = 0; s < 5; ++s) {
                Image* image = createImage(10, 10);
                image->pixels[0] = static_cast<uint8_t>(100 + g);
                image->pixels[1] = static_cast<uint8_t>(200 + s);
                gameFont.glyph[g][s] = image;
            }
        }
    }

    ~HudTest() override {
        for (auto& styles : gameFont.glyph)
            for (Image* image : styles) destroyImage(image);
    }

    void TearDown() override {
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        screen.backBuffer = nullptr;
    }

    void useScreen(int width, int height) {
        if (screen.backBuffer != nullptr) destroyImage(screen.backBuffer);
        screen.width = width;
        screen.height = height;
        screen.backBuffer = createImage(width, height);
        screen.pixels = screen.backBuffer->pixels;
        screen.pitch = screen.backBuffer->pitch;
        screen.mode = width == 320 ? 3 : 4;
        session.dashboardHeight = width == 320 ? 68 : 164;
    }

    // The HUD's scene of the records, the handbrake as the key state holds it.
    HudScene hud() { return hudSceneOf(*game, isHeld(keys, Handbrake)); }
    Image& target() { return *screen.backBuffer; }

    // The HUD's drawing on these records, as the drive loop has it drawn.
    void drawDashboard(SessionState& state) { ::drawDashboard(state, hud()); }
    void drawTripOverlays(SessionState& state) { ::drawTripOverlays(state, hud()); }
    void drawWindshield(SessionState& state) { ::drawWindshield(state, hud()); }
    void drawMinimap(const CityMap&) { ::drawMinimap(session, hud()); }
    void drawMinimapCab(Image& image, int32_t x, int32_t y, int32_t s) { ::drawMinimapCab(image, x, y, s, cab); }
    void drawSegmentText(int32_t x, int32_t y, std::string_view text, uint8_t colour) {
        ::drawSegmentText(target(), x, y, text, colour);
    }
    void drawSegmentChar(int32_t x, int32_t y, char character, uint8_t colour) {
        ::drawSegmentChar(target(), x, y, character, colour);
    }
    void putHalfSize(const Image& image, int32_t x, int32_t y) { ::putHalfSize(target(), image, x, y); }
    void writePixel(int32_t x, int32_t y, uint8_t colour) { ::writePixel(target(), x, y, colour); }
    void drawText(const GameFont& withFont, int32_t x, int32_t y, std::string_view text, int32_t style) {
        ::drawText(withFont, target(), x, y, text, style);
    }
    void drawTextLine(GameFont& withFont, int32_t x, std::string_view text) {
        ::drawTextLine(withFont, target(), x, text);
    }
    void drawOutlinedText(const GameFont&, int32_t x, int32_t y, std::string_view text, uint8_t colour) {
        ::drawOutlinedText(target(), x, y, text, colour);
    }
    void drawSpeechBubble(std::string_view text, int32_t x, int32_t y) {
        ::drawSpeechBubble(gameFont, target(), text, x, y);
    }

    void clearScreen() { drawFilledBox(*screen.backBuffer, 0, 0, screen.width - 1, screen.height - 1, 0); }

    int pixel(int x, int y) const { return readPixel(*screen.backBuffer, x, y); }

    // Glyph number drawn with its top-left corner at (x, y), or -1.
    int glyphAt(int x, int y) const {
        int c = pixel(x, y);
        return c >= 100 && c < 151 && pixel(x + 1, y) >= 200 ? c - 100 : -1;
    }

    int countColour(int x1, int y1, int x2, int y2, int colour) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    }

    int countAll(int colour) const { return countColour(0, 0, screen.width - 1, screen.height - 1, colour); }

    // The pixels of a rectangle as a string, for comparing two drawings.
    std::string region(int x1, int y1, int x2, int y2) const {
        std::string out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) out += static_cast<char>(pixel(x, y));
        return out;
    }
};
