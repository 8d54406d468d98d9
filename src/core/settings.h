// Settings: the 368-byte record of options.cfg (little-endian, held in the file's layout).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "core/key_state.h"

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
    uint8_t reserved[2] = {};
    HighScoreEntry highScores[8] = {};
};
static_assert(sizeof(Settings) == 368);

// How options.cfg was found: missing (or not to be opened), read, or damaged and so kept aside
// under keptAs (empty when it could not be moved and still stands in its place).
struct SettingsLoad {
    // Unreadable: something stands there that cannot even be opened (a link loop); it is left.
    enum Outcome { Missing, Loaded, Damaged, Unreadable } outcome = Missing;
    std::string keptAs;
    std::string readError; // why it could not be read ("not a regular file"); "" when it could
};

// Reads options.cfg into the record and its bindings into the key state. A missing file gives
// the defaults; so does a damaged one (any size but 368 bytes, or values the game never writes,
// see settingsPlausible), which is first moved aside as options.cfg.damaged (or .damaged.2, ...).
// The held-key rows come back cleared, in both. screenMode is the mode the defaults' detail
// follows (0 before one is chosen).
SettingsLoad loadSettings(Settings& record, KeyState& keys, int32_t screenMode);
// The same, but a damaged file stays where it is: for a run that must write nothing.
SettingsLoad readSettings(Settings& record, KeyState& keys, int32_t screenMode);
// Whether a record holds only values the game itself writes (the held-key rows and the reserved
// bytes aside): see the table in settings.cpp.
bool settingsPlausible(const Settings& record);
// The one line that tells the player what became of a damaged options.cfg ("" when it was not).
std::string settingsLoadNotice(const SettingsLoad& load);
// Default options, bindings (into the key state) and high scores dated today; low detail by
// default in screen mode 4.
void makeDefaults(Settings& record, KeyState& keys, int32_t screenMode);
// Copies the bindings of the key state into the record (held-key rows cleared) and writes
// options.cfg whole or not at all; false when it could not be written (the file on disk is then
// unchanged).
[[nodiscard]] bool saveSettings(Settings& record, const KeyState& keys);
// Moves the entries from the first one below the score down one place and puts the score there.
void insertScore(Settings& record, int32_t score);
// The entry's date as text: up to its zero byte, and never more than 11 characters.
std::string_view highScoreDate(const HighScoreEntry& entry);
// Option bytes hold -1 and 0; anything else a damaged file brings is read as on when not 0.
inline bool optionOn(int8_t option) { return option != 0; }
inline int8_t flippedOption(int8_t option) { return optionOn(option) ? 0 : -1; }
