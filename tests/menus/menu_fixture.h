// A screen of a chosen size with block glyphs, so tests can see where text and boxes land.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "render/screen.h"
#include "ui/text.h"

// Every glyph of style s is a 10x10 image whose top row is glyphColour(s) and whose other rows
// are transparent, so each drawn line shows exactly where its top is.
constexpr uint8_t glyphColour(int32_t style) { return static_cast<uint8_t>(200 + style); }

// Sets the records' screen to a back buffer of its own and their font to block glyphs, and
// gives both back as they were when it goes, so that cases in one test start alike.
class ScreenFixture {
public:
    ScreenFixture(Screen& screen, GameFont& font, int32_t width, int32_t height) : screen(screen), font(font) {
        saved = screen;
        screen.width = width;
        screen.height = height;
        screen.mode = width == 640 ? 4 : 3;
        if (width == 320 && height == 200) setVgaMode320x200();
        else setGraphicsMode(width, height);
        frame = createImage(width, height);
        screen.backBuffer = frame;
        screen.pixels = frame->pixels;
        screen.pitch = frame->pitch;
        savedFont = font;
        for (int32_t style = 0; style < 5; ++style) {
            glyphs[style] = createImage(10, 10);
            drawLine(*glyphs[style], 0, 0, 9, 0, glyphColour(style));
            for (auto& glyph : font.glyph) glyph[static_cast<size_t>(style)] = glyphs[style];
        }
    }
    ~ScreenFixture() {
        screen = saved;
        font = savedFont;
        destroyImage(frame);
        for (Image* glyph : glyphs) destroyImage(glyph);
    }
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    int32_t at(int32_t x, int32_t y) const { return readPixel(*frame, x, y); }
    void fill(uint8_t colour) { drawFilledBox(*frame, 0, 0, frame->width - 1, frame->height - 1, colour); }

    // The rows where a run of this colour starts (the tops of glyph lines), scanning every column.
    std::vector<int32_t> rowStarts(uint8_t colour) const {
        std::vector<int32_t> starts;
        bool previous = false;
        for (int32_t y = 0; y < frame->height; ++y) {
            bool any = false;
            for (int32_t x = 0; x < frame->width && !any; ++x) any = at(x, y) == colour;
            if (any && !previous) starts.push_back(y);
            previous = any;
        }
        return starts;
    }
    // Leftmost and rightmost column holding this colour on one row; {-1, -1} when none.
    std::pair<int32_t, int32_t> span(int32_t y, uint8_t colour) const {
        int32_t left = -1, right = -1;
        for (int32_t x = 0; x < frame->width; ++x) {
            if (at(x, y) != colour) continue;
            if (left < 0) left = x;
            right = x;
        }
        return {left, right};
    }

    Image* frame = nullptr;

private:
    Screen& screen;
    GameFont& font;
    Screen saved;
    GameFont savedFont;
    Image* glyphs[5] = {};
};
