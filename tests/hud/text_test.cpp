// Bitmap text: glyph mapping, advance and centring, the apostrophe, the fallback and the bubble.
#include "hud_fixture.h"

TEST_F(HudTest, CharactersMapToTheirGlyphs) {
    struct Case {
        char c;
        int glyph;
    };
    // Case is ignored, and several characters share a glyph, such as the comma and apostrophe or
    // the three opening brackets. -1 means no glyph. The last entry is a byte outside ASCII,
    // negative where char is signed, which must not be used as an index.
    for (Case c :
         {Case{'a', 0},  Case{'A', 0},   Case{'z', 25},   Case{'Z', 25}, Case{'0', 26}, Case{'9', 35}, Case{'.', 36},
          Case{',', 37}, Case{'\'', 37}, Case{'!', 38},   Case{'?', 39}, Case{'"', 40}, Case{'(', 41}, Case{'[', 41},
          Case{'<', 41}, Case{')', 42},  Case{']', 42},   Case{'>', 42}, Case{'+', 43}, Case{'-', 44}, Case{':', 45},
          Case{';', 45}, Case{'/', 46},  Case{'@', 47},   Case{'$', 48}, Case{'%', 49}, Case{'*', 50}, Case{' ', -1},
          Case{'#', -1}, Case{'_', -1},  Case{'\xE9', -1}}) {
        EXPECT_EQ(glyphNumber(c.c), c.glyph) << c.c;
    }
}

TEST_F(HudTest, StylesAdvanceAndDrawTheirOwnGlyphs) {
    useScreen(640, 480);
    drawText(gameFont, 10, 20, "Ab", 2);
    EXPECT_EQ(glyphAt(10, 20), 0);
    // The second pixel of a test glyph carries 200 plus the style, while the first identifies the
    // character.
    EXPECT_EQ(pixel(11, 20), 202);
    EXPECT_EQ(glyphAt(20, 20), 1);
    // Style 3: 7 pixels, 3 after a narrow character.
    drawText(gameFont, 10, 50, "ill a!x", 3);
    // The starts are i 10, l 13, l 16, space 19, a 26, ! 33 and x 36; the exclamation mark is
    // narrow too.
    EXPECT_EQ(glyphAt(10, 50), 8);
    EXPECT_EQ(glyphAt(13, 50), 11);
    EXPECT_EQ(glyphAt(16, 50), 11);
    EXPECT_EQ(glyphAt(26, 50), 0) << "the space advances 7";
    EXPECT_EQ(glyphAt(33, 50), 38);
    EXPECT_EQ(glyphAt(36, 50), 23);
}

TEST_F(HudTest, CentringCountsEveryCharacterAtTheFullAdvanceAndRoundsHalfToEven) {
    struct Case {
        int width;
        const char* text;
        int style;
        int x;
    };
    // One character of style 3 leaves (640 - 7) / 2 = 316.5, which goes to 316. "ill" counts as 21
    // pixels despite its narrow letters, so 309.5 goes to 310.
    for (Case c : {Case{640, "a", 3, 316},
                   Case{320, "a", 3, 156},
                   Case{640, "ill", 3, 310},
                   Case{320, "abc", 0, 145},
                   Case{640, "hello", 3, 302}}) {
        useScreen(c.width, c.width == 320 ? 200 : 480);
        drawText(gameFont, -1, 40, c.text, c.style);
        EXPECT_EQ(glyphAt(c.x, 40), glyphNumber(c.text[0])) << c.text << " on " << c.width;
        // Nothing of the first glyph may appear further left, which would mean a smaller start.
        EXPECT_EQ(countColour(0, 40, c.x - 1, 40, 100 + glyphNumber(c.text[0])), 0);
    }
}

TEST_F(HudTest, ApostropheIsTheCommaGlyphFivePixelsHigher) {
    useScreen(640, 480);
    drawText(gameFont, 100, 100, "don't", 3);
    // The letters d, o and n take 7 pixels each, so the apostrophe starts at 121 and, being 3
    // wide, puts the t at 124.
    EXPECT_EQ(glyphAt(121, 95), 37);
    EXPECT_EQ(glyphAt(121, 100), -1);
    EXPECT_EQ(glyphAt(124, 100), 19) << "the apostrophe is narrow";
}

TEST_F(HudTest, CharactersWithoutGlyphFallBackToLowered8x8Text) {
    useScreen(640, 480);
    drawText(gameFont, 100, 100, "#", 3);
    drawText(gameFont, 100, 200, "#", 0);
    // The 8x8 character fills rows 102 to 109. Style 3 draws it in 22 and style 0 in 255.
    EXPECT_GT(countColour(100, 102, 107, 109, 22), 0);
    EXPECT_EQ(countColour(90, 90, 120, 101, 22), 0) << "two pixels below the glyph top";
    EXPECT_GT(countColour(100, 202, 107, 209, 255), 0) << "black inside bubbles";
    EXPECT_EQ(countColour(100, 202, 107, 209, 22), 0);
}

TEST_F(HudTest, TextLinesMoveDownByScreenHeight) {
    struct Case {
        int width, height, step;
    };
    for (Case c : {Case{320, 200, 9}, Case{640, 480, 16}}) {
        useScreen(c.width, c.height);
        gameFont.lineY = 30;
        drawTextLine(gameFont, 5, "a");
        // An empty line still moves lineY, so "b" lands two steps below "a" and three steps are
        // counted in all.
        drawTextLine(gameFont, 5, "");
        drawTextLine(gameFont, 5, "b");
        EXPECT_EQ(glyphAt(5, 30), 0);
        EXPECT_EQ(glyphAt(5, 30 + 2 * c.step), 1);
        EXPECT_EQ(gameFont.lineY, 30 + 3 * c.step);
    }
}

TEST_F(HudTest, OutlinedTextIsCentredAndRingedInBlack) {
    useScreen(320, 200);
    drawOutlinedText(gameFont, -1, 50, "ab", 7);
    // (320 - 16) / 2 = 152.
    EXPECT_GT(countColour(152, 50, 167, 57, 7), 0);
    EXPECT_EQ(countColour(0, 40, 150, 70, 7), 0);
    // The checked area is the 16x8 text box grown by one pixel on each side, where the outline
    // lies.
    EXPECT_GT(countColour(151, 49, 168, 58, 255), 0);
}

TEST_F(HudTest, BubbleSplitsTextWiderThanTheScreen) {
    useScreen(320, 200);
    std::string text = "abcdefghijklmnopqrstuvwxyzabcdefghijklmno"; // 41 characters
    // 41 characters need 410 pixels, more than 320, so the text is split after the 21st. The
    // longer line, 22 characters with the hyphen, sets the width of 220 and the start (320 - 220)
    // / 2 = 50 for both lines.
    drawSpeechBubble(text, -1, 100);
    // 21 characters and "-" on the first line: w = 220, x = 50; 20 on the second.
    EXPECT_EQ(glyphAt(50, 100), 0);
    EXPECT_EQ(pixel(51, 100), 200) << "style 0";
    EXPECT_EQ(glyphAt(250, 100), 20) << "21st character";
    EXPECT_EQ(glyphAt(260, 100), 44) << "the hyphen";
    EXPECT_EQ(glyphAt(50, 110), glyphNumber(text[21]));
    EXPECT_EQ(glyphAt(240, 110), glyphNumber(text[40]));
    EXPECT_EQ(glyphAt(250, 110), -1);
    EXPECT_EQ(pixel(46, 96), 1) << "white fill from (x - 4, y - 4)";
    EXPECT_EQ(pixel(274, 124), 1) << "to (x + w + 4, y + h + 4)";
    EXPECT_EQ(pixel(47, 123), 255) << "black outline";
    EXPECT_EQ(pixel(58, 123), 255) << "tail tip at (x + 8, y0)";
}

TEST_F(HudTest, ShortBubbleStaysOnOneLineWithItsTail) {
    useScreen(640, 480);
    drawSpeechBubble("hi", 100, 100);
    EXPECT_EQ(glyphAt(100, 100), 7);
    EXPECT_EQ(glyphAt(110, 100), 8);
    int y0 = 100 + 10 + 3;
    // The tail has a straight left edge at x 97 and a slope that moves left one pixel per row,
    // from 107 down to 97, where they meet at s 10.
    for (int s = 0; s <= 10; ++s) {
        EXPECT_EQ(pixel(96, y0 + s), 1) << s;
        EXPECT_EQ(pixel(97, y0 + s), 255) << s;
        EXPECT_EQ(pixel(107 - s, y0 + s), 255) << s;
    }
    // At s 5 the slope is at x 102, so 105 must still be background.
    EXPECT_EQ(pixel(105, y0 + 5), 0) << "nothing right of the slope";
}

TEST_F(HudTest, LongTextsStayInsideTheBackBuffer) {
    useScreen(320, 200);
    std::string text(200, 'w');
    // Even split in two, 200 characters are far wider than the screen, so the centred start is
    // negative. The calls together cross the left, right, top and bottom edges, where an unclipped
    // write would land in another row or outside the buffer.
    drawSpeechBubble(text, -1, 190);
    drawText(gameFont, -1, -5, text, 3);
    drawText(gameFont, 315, 195, text, 2);
    drawOutlinedText(gameFont, -1, 196, text, 5);
    EXPECT_EQ(pixel(0, 0), 0) << "clipped, not wrapped";
}
