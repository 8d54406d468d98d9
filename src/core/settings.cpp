// options.cfg: the options, the key bindings and the high-score table in one 368-byte record.
#include "core/settings.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/machine.h"
#include "core/key_state.h"

namespace {

constexpr const char* settingsFile = "options.cfg";
constexpr size_t keyImageSize = 228;

// The record is the file: these offsets are the format, so the compiler must agree with them.
static_assert(offsetof(Settings, keyDown) == 76);
static_assert(offsetof(Settings, keyWasDown) == 152);
static_assert(offsetof(Settings, gamma) == 228);
static_assert(offsetof(Settings, musicOn) == 232);
static_assert(offsetof(Settings, showGameStats) == 233);
static_assert(offsetof(Settings, lowDetail) == 234);
static_assert(offsetof(Settings, daytime) == 235);
static_assert(offsetof(Settings, weather) == 236);
static_assert(offsetof(Settings, simplifiedControls) == 237);
static_assert(offsetof(Settings, reserved) == 238);
static_assert(offsetof(Settings, highScores) == 240);
static_assert(sizeof(HighScoreEntry) == 16);
static_assert(sizeof(KeyState) == keyImageSize);

// The default slots in the order the defaults bind them.
struct DefaultBinding {
    int32_t slot;
    int32_t scancode;
};
constexpr DefaultBinding defaultBindings[] = {
    {1, 72}, {2, 80},  {3, 75},  {4, 77},  {5, 28},  {6, 1},   {7, 31},  {9, 17},  {11, 44}, {12, 15},
    {8, 19}, {10, 57}, {13, 35}, {14, 42}, {15, 60}, {16, 61}, {17, 62}, {18, 63}, {19, 64},
};

// Which keys were held is a moment's state, not a setting: the rows keep their place in the
// file, but a start never inherits a key held when the last run saved (an Up held at the end
// of a drive would read as released at the first poll and move the menus by itself).
void clearHeldRows(Settings& record) {
    std::memset(record.keyDown, 0, sizeof record.keyDown);
    std::memset(record.keyWasDown, 0, sizeof record.keyWasDown);
}

void writeToday(char (&date)[12]) {
    Date now = today();
    char text[32];
    std::snprintf(text,
                  sizeof text,
                  "%02d-%02d-%04d",
                  static_cast<int>(now.month),
                  static_cast<int>(now.day),
                  static_cast<int>(now.year));
    std::memset(date, 0, sizeof date);
    std::memcpy(date, text, std::strlen(text) < 11 ? std::strlen(text) : 11);
}

} // namespace

void loadSettings(Settings& record, KeyState& keys, int32_t screenMode) {
    PcFile* file = openForReading(settingsFile);
    if (file == nullptr) {
        makeDefaults(record, keys, screenMode);
        return;
    }
    // Read into a scratch copy so that a file which shrinks under us, or a read that stops
    // short, still gives the defaults instead of half a record.
    Settings loaded;
    bool whole = fileLength(file) == static_cast<int64_t>(sizeof(Settings)) &&
                 readBytes(file, &loaded, sizeof loaded) == sizeof loaded;
    closeFile(file);
    if (!whole) {
        makeDefaults(record, keys, screenMode);
        return;
    }
    // Files of earlier versions may hold keys down in these rows.
    clearHeldRows(loaded);
    record = loaded;
    std::memcpy(static_cast<void*>(&keys), &record, keyImageSize);
    shareBindings(keys);
}

void makeDefaults(Settings& record, KeyState& keys, int32_t screenMode) {
    for (HighScoreEntry& entry : record.highScores) {
        entry.score = 800 - 100 * static_cast<int32_t>(&entry - record.highScores + 1);
        writeToday(entry.date);
    }
    clearBindings(keys);
    for (const DefaultBinding& binding : defaultBindings) bindKey(keys, binding.slot, binding.scancode);
    record.lowDetail = screenMode == 4 ? -1 : 0;
    record.musicOn = -1;
    record.showGameStats = 0;
    record.daytime = 0;
    record.weather = -1;
    record.simplifiedControls = 0;
    record.gamma = 1.0f;
}

bool saveSettings(Settings& record, const KeyState& keys) {
    std::memcpy(static_cast<void*>(&record), &keys, keyImageSize);
    clearHeldRows(record);
    // Written whole or not at all: an interrupted save leaves the old file and its scores.
    return writeFileWhole(settingsFile, &record, sizeof record);
}

void insertScore(Settings& record, int32_t score) {
    int32_t place = 0;
    while (place < 8 && record.highScores[place].score >= score) ++place;
    if (place == 8) return;
    for (int32_t n = 7; n > place; --n) record.highScores[n] = record.highScores[n - 1];
    record.highScores[place].score = score;
    writeToday(record.highScores[place].date);
}

std::string_view highScoreDate(const HighScoreEntry& entry) {
    size_t length = 0;
    while (length < 11 && entry.date[length] != '\0') ++length;
    return std::string_view(entry.date, length);
}
