// The options lines and the gamma cycle, the high-score lines and their typing, and the help pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "core/settings.h"
#include "test_game.h"
#include "ui/help_pages_parts.h"
#include "ui/options_screen_lines.h"

namespace {

// Checks the texts of the options, high-score and help screens, first as values and then as drawn
// lines. Labels, gamma steps, score lines and margins come from functions that return their
// result, so they are compared directly. The score table and the help pages are drawn into a
// ScreenFixture, where each text style leaves its own colour on the top row of its glyphs, and the
// rows and columns of that colour give the positions.
class HighScoreLines : public ::testing::Test, public TestGame {};
class HelpPages : public ::testing::Test, public TestGame {};

TEST(OptionsLines, GammaCyclesThroughItsFourValues) {
    struct Step {
        float gamma;
        const char* label;
    };
    // The label shows 2 minus the stored value, so 0.8 reads as 1.2. The first value is repeated
    // at the end to prove that the cycle closes.
    const Step cycle[] = {
        {1.0f, "gamma: 1"}, {0.8f, "gamma: 1.2"}, {0.6f, "gamma: 1.4"}, {1.2f, "gamma: 0.8"}, {1.0f, "gamma: 1"}};
    float gamma = 1.0f;
    for (const Step& step : cycle) {
        // An exact comparison of floats: the steps may not drift by rounding as the cycle goes
        // round.
        EXPECT_EQ(gamma, step.gamma);
        EXPECT_EQ(gammaLabel(gamma), step.label);
        gamma = nextGamma(gamma);
    }
    // A gamma from elsewhere still lands in the cycle.
    EXPECT_EQ(nextGamma(0.3f), 1.2f);
    // Above the range a press takes off the usual 0.2, so a large value comes down step by step,
    // while 0.3 goes to 1.2 just as 0.6 does.
    EXPECT_EQ(nextGamma(5.0f), 4.8f);
}

TEST(OptionsLines, LabelsFollowTheSettings) {
    Settings record{};
    record.gamma = 1.0f;
    // Flags hold -1 for set and 0 for clear. For lowDetail set means low, for daytime it means
    // day.
    record.lowDetail = -1;
    record.musicOn = 0;
    record.daytime = -1;
    record.weather = -1;
    record.simplifiedControls = 0;
    const std::array<std::string, 9> expected{"gamma: 1",
                                              "detail: low",
                                              "music: off",
                                              "time: day",
                                              "weather: on",
                                              "simplified controls: off",
                                              "redefine controls",
                                              "reset defaults",
                                              "return"};
    EXPECT_EQ(optionLabels(record), expected);
    record.lowDetail = 0;
    record.daytime = 0;
    record.musicOn = 5; // a damaged file: neither -1 nor 0 still reads as on
    EXPECT_EQ(optionLabels(record)[1], "detail: high");
    EXPECT_EQ(optionLabels(record)[2], "music: on");
    EXPECT_EQ(optionLabels(record)[3], "time: night");
    // NaN compares false with every number, so no wording is expected here, only a label of at
    // most 20 characters.
    record.gamma = std::nanf("");
    EXPECT_LE(optionLabels(record)[0].size(), 20u);
}

TEST_F(HighScoreLines, DateFullStopsAndPaddedScore) {
    struct Case {
        int32_t score;
        char date[13]; // the first 12 bytes are copied as they are
        std::string line;
    };
    // The score is padded to four digits but never cut, as 123456 shows. The date ends at its
    // first zero byte, so an empty one leaves just the full stops and the score.
    const Case cases[] = {
        {700, "04-05-2026\0", "04-05-2026.....0700"},
        {50, "04-05-2026\0", "04-05-2026.....0050"},
        {123456, "04-05-2026\0", "04-05-2026.....123456"},
        {0, "", ".....0000"},
        {7, "ABCDEFGHIJKL", "ABCDEFGHIJK.....0007"}, // no zero byte: 11 characters at most
    };
    for (const Case& c : cases) {
        HighScoreEntry entry;
        entry.score = c.score;
        // Twelve bytes leave out the terminator of the twelve-letter date, so that entry has no
        // zero byte at all and the line has to stop by itself after K.
        std::memcpy(entry.date, c.date, 12);
        EXPECT_EQ(highScoreLine(entry), c.line);
    }
}

TEST_F(HighScoreLines, TableTypesOneCharacterPerPass) {
    Settings record{};
    for (int n = 0; n < 8; ++n) {
        // Scores run from 700 down to 0, and every line is 10 + 5 + 4 = 19 characters long.
        record.highScores[n].score = 800 - 100 * (n + 1);
        std::memcpy(record.highScores[n].date, "04-05-2026", 11);
    }
    struct Case {
        int32_t width, height, k;
        std::vector<int32_t> rows; // tops of the drawn lines
        std::pair<int32_t, int32_t> firstSpan;
    };
    // Pass k shows k + 1 characters over the whole table, so 18 completes the first line, 19
    // starts the second and 151 is the last of 8 * 19 = 152. A line is centred at its current
    // length: one glyph starts at (320 - 10) / 2 = 155, nineteen at (320 - 190) / 2 = 65. Lines
    // are 11 rows apart on the small screen and 22 on the large one.
    const Case cases[] = {
        {320, 200, 0, {56}, {155, 164}}, // the first pass: one character
        {320, 200, 18, {56}, {65, 254}}, // the whole first line, 19 characters
        {320, 200, 19, {56, 67}, {65, 254}},
        {640, 480, 151, {152, 174, 196, 218, 240, 262, 284, 306}, {225, 414}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        ScreenFixture fixture(screen, font, c.width, c.height);
        drawHighScoreTable(font, *fixture.frame, record, c.k);
        EXPECT_EQ(fixture.rowStarts(glyphColour(1)), c.rows);
        EXPECT_EQ(fixture.span(c.rows.front(), glyphColour(1)), c.firstSpan);
    }
}

TEST_F(HelpPages, MarginsOnEveryHeight) {
    struct Case {
        int32_t height, v, firstLine;
    };
    // The margin is half of what is left beyond 200 or 400 rows: (240 - 200) / 2 = 20, (480 - 400)
    // / 2 = 40, (600 - 400) / 2 = 100. Text starts 5 rows below it, except at height 200, where it
    // starts on row 26.
    const Case cases[] = {{200, 0, 26}, {240, 20, 25}, {480, 40, 45}, {600, 100, 105}};
    for (const Case& c : cases) {
        HelpMargins margins = helpMargins(c.height);
        EXPECT_EQ(margins.v, c.v) << c.height;
        EXPECT_EQ(margins.firstLine, c.firstLine) << c.height;
    }
}

TEST_F(HelpPages, LinePositionsOnBothScreens) {
    struct Case {
        int32_t width, height;
        int32_t page;
        int32_t firstRow, lastRow, footer;
    };
    // Lines are 9 rows apart on the small screen and 16 on the large one, so page 2 ends 16 steps
    // down on both: 26 + 144 = 170 and 45 + 256 = 301.
    const Case cases[] = {
        {320, 200, 2, 26, 170, 185},
        {640, 480, 2, 45, 301, 425},
        {320, 200, 3, 26, 161, 185},
        {640, 480, 3, 45, 285, 425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " page " << c.page);
        ScreenFixture fixture(screen, font, c.width, c.height);
        drawHelpPage(ui, c.page);
        std::vector<int32_t> rows = fixture.rowStarts(glyphColour(3));
        // The last start is the footer and the one before it the last text line, so the index
        // below needs enough rows to exist.
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows.front(), c.firstRow);
        EXPECT_EQ(rows[rows.size() - 2], c.lastRow);
        EXPECT_EQ(rows.back(), c.footer);
        // The key caps of the footer and of the line that names a key.
        std::vector<int32_t> caps = fixture.rowStarts(glyphColour(4));
        EXPECT_EQ(caps.back(), c.footer);
        EXPECT_EQ(fixture.span(c.footer, glyphColour(4)), std::make_pair(c.width - 100, c.width - 41));
    }
}

TEST_F(HelpPages, DefaultKeysFillTwoColumns) {
    ScreenFixture fixture(screen, font, 320, 200);
    drawHelpPage(ui, 1);
    // Key caps of slots 1-9 down the left column, 10-17 down the right, nine pixels apart.
    std::vector<int32_t> left, right;
    // Both columns share their rows, so one pixel column is probed in each; rowStarts would merge
    // them.
    for (int32_t y = 0; y < 200; ++y) {
        if (fixture.at(5, y) == glyphColour(4)) left.push_back(y);
        if (fixture.at(160, y) == glyphColour(4)) right.push_back(y);
    }
    EXPECT_EQ(left, (std::vector<int32_t>{26, 35, 44, 53, 62, 71, 80, 89, 98}));
    EXPECT_EQ(right, (std::vector<int32_t>{26, 35, 44, 53, 62, 71, 80, 89}));
}

} // namespace
