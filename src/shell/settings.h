// Settings: the 368-byte record of options.cfg (little-endian, held in the file's layout).
#pragma once
#include <cstdint>

struct HighScoreEntry {
    int32_t score = 0;
    char date[12] = {}; // "MM-DD-YYYY", zero-terminated
};

struct Settings {
    int32_t bindings[19] = {};
    int32_t keyDown[19] = {};
    int32_t keyWasDown[19] = {};
    float gamma = 0;
    int8_t musicOn = 0;
    int8_t showGameStats = 0;
    int8_t lowDetail = 0;
    int8_t daytime = 0;
    int8_t weather = 0;
    int8_t simplifiedControls = 0;
    // Rounds the six one-byte options up to eight bytes, so highScores starts at offset 240.
    uint8_t reserved[2] = {};
    HighScoreEntry highScores[8] = {};
};
// Three key arrays of 76 bytes, 4 for gamma, 8 for the options and eight 16-byte scores make 368;
// resizing a field breaks the file layout.
static_assert(sizeof(Settings) == 368);

extern Settings settings;

void loadSettings(Settings& record);
void makeDefaults(Settings& record);
void saveSettings(Settings& record);
void insertScore(Settings& record, int32_t score);
