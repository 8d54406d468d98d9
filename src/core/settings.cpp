// options.cfg: the options, the key bindings and the high-score table in one 368-byte record.
#include "core/settings.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/file_rename.h"
#include "platform/files.h"
#include "platform/input.h"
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

// The values a record the game wrote can hold. A file the game never wrote must not make it
// unusable (a black screen, menus deaf to every key), so anything else marks the file damaged:
//
//   field                 accepted
//   bindings[19]          0 (unbound) or a scancode the keyboard has (keyboardKnows)
//   keyDown, keyWasDown   anything: the rows are cleared on every load
//   gamma                 finite, 0.5 to 2.0 (the options offer 0.8, 1.0 and 1.2 and step from them)
//   the six option bytes  -1 or 0
//   reserved[2]           anything
//   high-score scores     0 or more
//   high-score dates      all zeros, or "MM-DD-YYYY" in digits and hyphens followed by zeros
bool plausibleDate(const char (&date)[12]) {
    bool allZero = true;
    for (char c : date) allZero = allZero && c == '\0';
    if (allZero) return true;
    for (int32_t i = 0; i < 10; ++i) {
        const bool hyphen = i == 2 || i == 5;
        if (hyphen ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
    }
    return date[10] == '\0' && date[11] == '\0';
}

bool plausibleOption(int8_t option) { return option == -1 || option == 0; }

} // namespace

bool settingsPlausible(const Settings& record) {
    for (int32_t binding : record.bindings) {
        if (binding != 0 && !keyboardKnows(binding)) return false;
    }
    if (!std::isfinite(record.gamma) || record.gamma < 0.5f || record.gamma > 2.0f) return false;
    for (int8_t option : {record.musicOn,
                          record.showGameStats,
                          record.lowDetail,
                          record.daytime,
                          record.weather,
                          record.simplifiedControls}) {
        if (!plausibleOption(option)) return false;
    }
    for (const HighScoreEntry& entry : record.highScores) {
        if (entry.score < 0 || !plausibleDate(entry.date)) return false;
    }
    return true;
}

namespace {
SettingsLoad loadSettingsFile(Settings& record, KeyState& keys, int32_t screenMode, bool keepDamaged) {
    SettingsLoad load;
    PcFile* file = openForReading(settingsFile);
    if (file == nullptr) {
        if (lastOpenError() != ENOENT) {
            load.outcome = SettingsLoad::Unreadable;
            load.readError = fileErrorText(lastOpenError());
        }
        makeDefaults(record, keys, screenMode);
        return load;
    }
    // Read into a scratch copy so that a file which shrinks under us, or a read that stops
    // short, still gives the defaults instead of half a record.
    Settings loaded;
    bool whole = fileLength(file) == static_cast<int64_t>(sizeof(Settings)) &&
                 readBytes(file, &loaded, sizeof loaded) == sizeof loaded;
    // A pipe, a folder or a device says what it is at its first read.
    if (!whole && readError(file) == 0) readBytes(file, &loaded, 1);
    if (readError(file) != 0) load.readError = fileErrorText(readError(file));
    closeFile(file);
    if (!whole || !settingsPlausible(loaded)) {
        // Kept before anything can save over it: the scores in it are the player's.
        load.outcome = SettingsLoad::Damaged;
        if (keepDamaged) load.keptAs = keepDamagedFile(settingsFile);
        makeDefaults(record, keys, screenMode);
        return load;
    }
    // Files of earlier versions may hold keys down in these rows.
    clearHeldRows(loaded);
    record = loaded;
    std::memcpy(static_cast<void*>(&keys), &record, keyImageSize);
    shareBindings(keys);
    load.outcome = SettingsLoad::Loaded;
    return load;
}
} // namespace

SettingsLoad loadSettings(Settings& record, KeyState& keys, int32_t screenMode) {
    return loadSettingsFile(record, keys, screenMode, true);
}

SettingsLoad readSettings(Settings& record, KeyState& keys, int32_t screenMode) {
    return loadSettingsFile(record, keys, screenMode, false);
}

std::string settingsLoadNotice(const SettingsLoad& load) {
    const std::string file = settingsFile;
    if (load.outcome == SettingsLoad::Unreadable)
        return file + " cannot be read: " + load.readError + "; the defaults are used";
    if (load.outcome != SettingsLoad::Damaged) return "";
    const std::string what =
        load.readError.empty() ? file + " was damaged" : file + " cannot be read: " + load.readError;
    if (load.keptAs.empty()) return what + " and could not be moved aside: the defaults are used";
    return what + ": kept as " + load.keptAs + ", the defaults are used";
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
