// options.cfg: the byte layout, the defaults for every wrong file, damaged files kept aside, and scores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/devices/pad_keys.h"
#include "platform/machine.h"
#include "render/screen.h"
#include "private_folder.h"
#include "core/settings.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// A missing file gives an empty vector, because the stream fails to open and the two iterators
// compare equal at once. An empty result therefore cannot tell a missing file from one of zero
// bytes.
std::vector<uint8_t> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so writing 20 bytes over a longer file leaves no old tail. The stream closes on
// return, which puts the bytes on disk before a test calls loadSettings.
void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads a T in the machine's own byte order. The copy through memcpy avoids a misaligned or
// wrongly typed access into the byte buffer. The caller must keep offset plus the size of T within
// bytes, as nothing here checks it.
template <typename T>
T at(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Builds the date in the form the score table stores: month, day, year, zero-padded to ten
// characters, so 5 March 2024 becomes 03-05-2024.
std::string todayText() {
    Date now = today();
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
    return text;
}

// Shared ground for the options.cfg tests: each starts without the file and in screen mode 3, and
// works on the keys and screen that TestGame supplies. The tests then pass these to makeDefaults,
// saveSettings and loadSettings and look at the record, the live key state and the raw bytes.
class SettingsFile : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        std::remove("options.cfg");
        // Mode 3 is one whose default is lowDetail 0, which expectDefaults relies on; mode 4 would
        // give -1.
        screen.mode = 3;
    }
    void TearDown() override { std::remove("options.cfg"); }

    // Checks the defaults in two places: scores and options in the record, but key bindings in the
    // live key state. A load that falls back to defaults leaves the record's own binding row
    // alone, so looking there would fail.
    void expectDefaults(const Settings& record) {
        for (int n = 1; n <= 8; ++n) {
            // Row 1 holds 700 and row 8 holds 0, so the last default row can be beaten by a score
            // of 1.
            EXPECT_EQ(record.highScores[n - 1].score, 800 - 100 * n);
            EXPECT_EQ(std::string(highScoreDate(record.highScores[n - 1])), todayText());
        }
        EXPECT_EQ(record.gamma, 1.0f);
        EXPECT_EQ(record.musicOn, -1);
        EXPECT_EQ(record.showGameStats, 0);
        EXPECT_EQ(record.lowDetail, 0);
        EXPECT_EQ(record.daytime, 0);
        EXPECT_EQ(record.weather, -1);
        EXPECT_EQ(record.simplifiedControls, 0);
        // Slots count from 1 and the array from 0: slot 1 is 72, slot 6 is 1 and slot 19 is 64.
        const int32_t expected[19] = {72, 80, 75, 77, 28, 1, 31, 19, 17, 57, 44, 15, 35, 42, 60, 61, 62, 63, 64};
        for (int slot = 1; slot <= 19; ++slot) EXPECT_EQ(keys.binding[slot - 1], expected[slot - 1]) << slot;
    }
};

// Moves each option away from its default before saving, so a field that is skipped or written in
// the wrong place shows up. The bytes are checked at fixed offsets first, then the file is loaded
// back and compared as a whole.
TEST_F(SettingsFile, SavedBytesFollowTheFileLayoutAndLoadBack) {
    Settings record{};
    makeDefaults(record, keys, screen.mode);
    keys.binding[0] = 88; // F12
    // Marks two keys as held in the live state, one in each row, to give the save something it has
    // to leave out of the file.
    keys.down[18] = -1;
    keys.wasDown[0] = -1;
    record.gamma = 0.8f;
    record.musicOn = 0;
    record.showGameStats = -1;
    record.lowDetail = -1;
    record.daytime = -1;
    record.weather = 0;
    record.simplifiedControls = -1;
    record.highScores[7].score = 4321;
    // Eleven bytes are the ten characters and their terminating zero. The twelfth byte of the date
    // field stays as makeDefaults left it and is checked for zero below.
    std::memcpy(record.highScores[7].date, "12-31-1999", 11);
    ASSERT_TRUE(saveSettings(record, keys));

    std::vector<uint8_t> bytes = readFile("options.cfg");
    // 19 bindings of 4 bytes end at 76, two held-key rows of 76 bytes end at 228, gamma ends at
    // 232, six option bytes and two reserved ones end at 240, and eight score rows of 16 bytes end
    // at 368.
    ASSERT_EQ(bytes.size(), 368u);
    EXPECT_EQ(at<int32_t>(bytes, 0), 88);
    EXPECT_EQ(at<int32_t>(bytes, 4), 80);
    // The held-key rows keep their place but never carry a held key to the next start.
    for (size_t offset = 76; offset < 228; ++offset) EXPECT_EQ(bytes[offset], 0) << offset;
    EXPECT_EQ(at<float>(bytes, 228), 0.8f);
    const int8_t options[6] = {0, -1, -1, -1, 0, -1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int8_t>(bytes[232 + i]), options[i]) << i;
    EXPECT_EQ(bytes[238], 0);
    EXPECT_EQ(bytes[239], 0);
    EXPECT_EQ(at<int32_t>(bytes, 240), 700);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[244])), todayText());
    // The eighth row starts at 240 + 112 = 352, with the score in its first four bytes and the
    // date in the twelve after it.
    EXPECT_EQ(at<int32_t>(bytes, 240 + 16 * 7), 4321);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[240 + 16 * 7 + 4])), "12-31-1999");
    EXPECT_EQ(bytes[240 + 16 * 7 + 4 + 11], 0);

    // Clears the live keys, so the 88 expected below can only have come out of the file.
    keys = KeyState{};
    Settings loaded{};
    EXPECT_EQ(loadSettings(loaded, keys, screen.mode).outcome, SettingsLoad::Loaded);
    // Slot 1 became 88 after makeDefaults ran, so the records match only if saveSettings also
    // copied the live bindings into the record it was given.
    EXPECT_EQ(std::memcmp(&loaded, &record, sizeof loaded), 0);
    // The bindings come back into the live key state; no key comes back held.
    EXPECT_EQ(keys.binding[0], 88);
    EXPECT_EQ(keys.down[18], 0);
    EXPECT_EQ(keys.wasDown[0], 0);
}

TEST_F(SettingsFile, KeysHeldInAnOlderFileAreNotReleasedAtTheFirstPoll) {
    // An earlier version saved the rows as they stood: Up held at the end of a drive, Esc held
    // on its way out. At the next start nothing is pressed.
    Settings old{};
    makeDefaults(old, keys, screen.mode);
    // The bindings are copied by hand because makeDefaults puts them only in the live key state.
    // The file is also written from raw bytes, since saveSettings would clear the held rows this
    // test needs.
    std::memcpy(old.bindings, keys.binding.data(), sizeof old.bindings);
    for (int32_t slot : {1, 6}) old.keyDown[slot - 1] = old.keyWasDown[slot - 1] = -1;
    std::vector<uint8_t> bytes(368);
    std::memcpy(bytes.data(), &old, bytes.size());
    writeFile("options.cfg", bytes);

    keys = KeyState{};
    Settings record{};
    loadSettings(record, keys, screen.mode);
    EXPECT_EQ(keys.binding[0], 72);
    for (int32_t slot = 1; slot <= 19; ++slot) {
        EXPECT_EQ(record.keyDown[slot - 1], 0) << slot;
        EXPECT_EQ(record.keyWasDown[slot - 1], 0) << slot;
    }
    // A release is seen by comparing a key's earlier state with its present one. A held mark
    // surviving the load would make this first poll report slots 1 and 6 as let go, though nobody
    // touched them.
    pollControls(ui);
    for (int32_t slot = 1; slot <= 19; ++slot) EXPECT_FALSE(wasReleased(keys, slot)) << slot;
}

// padKey takes no key state, so the gamepad side has its own source for the bindings, and a load
// has to bring that up to date as well as keys.
TEST_F(SettingsFile, LoadedBindingsReachTheGamepad) {
    Settings record{};
    makeDefaults(record, keys, screen.mode);
    ASSERT_TRUE(bindKey(keys, Select, 0));
    // Handbrake gives up key 57 before Select takes it, so the two slots do not hold the same key
    // at any point.
    ASSERT_TRUE(bindKey(keys, Handbrake, 0));
    ASSERT_TRUE(bindKey(keys, Select, 57)); // Space, the handbrake's old key
    ASSERT_TRUE(bindKey(keys, Accelerate, 0));
    ASSERT_TRUE(saveSettings(record, keys));
    // Empties the bindings between save and load. Without this step the checks after the load
    // could pass on leftovers from the bindKey calls.
    clearBindings(keys);
    EXPECT_EQ(padKey(Select), 0);

    loadSettings(record, keys, screen.mode);
    EXPECT_EQ(padKey(Select), 57);
    EXPECT_EQ(padKey(Handbrake), 0);
    EXPECT_EQ(padKey(Accelerate), 0);
    // Slot 2 was not rebound, so its default 80 must return beside the changed slots.
    EXPECT_EQ(padKey(Brake), 80);
}

// The sizes sit around the exact 368 bytes: one less, one more, nothing and far too many. An empty
// file counts as damaged; only an absent one goes without a notice.
TEST_F(SettingsFile, AWrongSizedFileIsKeptAsideAndAMissingOneIsSilent) {
    struct Case {
        const char* name;
        long size; // -1: no file
    };
    const Case cases[] = {{"missing", -1}, {"empty", 0}, {"short", 367}, {"long", 369}, {"far too long", 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("options.cfg");
        // A copy left by the previous case would push this one to a numbered name and break the
        // keptAs check.
        std::remove("options.cfg.damaged");
        const std::vector<uint8_t> bytes(static_cast<size_t>(c.size < 0 ? 0 : c.size), 0x5A);
        if (c.size >= 0) writeFile("options.cfg", bytes);
        Settings record{};
        // Fills the record with a recognisable pattern, so a field the defaults fail to set keeps
        // 0x33 and is caught by expectDefaults.
        std::memset(static_cast<void*>(&record), 0x33, sizeof record);
        const SettingsLoad load = loadSettings(record, keys, screen.mode);
        expectDefaults(record);
        // The key rows of the record itself are refreshed only by a save.
        EXPECT_EQ(record.bindings[0], 0x33333333);
        if (c.size < 0) {
            EXPECT_EQ(load.outcome, SettingsLoad::Missing);
            EXPECT_EQ(settingsLoadNotice(load), "");
        } else {
            // Its scores are the player's: the file is kept whole beside the new one, and said so.
            EXPECT_EQ(load.outcome, SettingsLoad::Damaged);
            EXPECT_EQ(load.keptAs, "options.cfg.damaged");
            EXPECT_EQ(readFile("options.cfg.damaged"), bytes);
            EXPECT_EQ(settingsLoadNotice(load),
                      "options.cfg was damaged: kept as options.cfg.damaged, the defaults are used");
        }
        // After either outcome the game must be able to go on and write a file of the proper size.
        EXPECT_TRUE(saveSettings(record, keys));
        EXPECT_EQ(readFile("options.cfg").size(), 368u);
    }
    std::remove("options.cfg.damaged");
}

// Two damaged files in a row differ in length and content, 10 bytes of 1 and 20 bytes of 2, so a
// swapped or overwritten copy cannot pass. The second takes the suffix .2 because the plain name
// is in use.
TEST_F(SettingsFile, AKeptDamagedFileIsNeverOverwritten) {
    std::remove("options.cfg.damaged");
    std::remove("options.cfg.damaged.2");
    writeFile("options.cfg", std::vector<uint8_t>(10, 1));
    Settings record{};
    EXPECT_EQ(loadSettings(record, keys, screen.mode).keptAs, "options.cfg.damaged");
    writeFile("options.cfg", std::vector<uint8_t>(20, 2));
    EXPECT_EQ(loadSettings(record, keys, screen.mode).keptAs, "options.cfg.damaged.2");
    EXPECT_EQ(readFile("options.cfg.damaged"), std::vector<uint8_t>(10, 1));
    EXPECT_EQ(readFile("options.cfg.damaged.2"), std::vector<uint8_t>(20, 2));
    std::remove("options.cfg.damaged");
    std::remove("options.cfg.damaged.2");
}

TEST_F(SettingsFile, DefaultDetailFollowsTheScreenMode) {
    Settings record{};
    screen.mode = 0; // the very first start: no mode chosen yet
    makeDefaults(record, keys, screen.mode);
    EXPECT_EQ(record.lowDetail, 0);
    screen.mode = 4;
    makeDefaults(record, keys, screen.mode);
    EXPECT_EQ(record.lowDetail, -1);
    // The record still carries -1 from mode 4, so this proves makeDefaults sets the field back to
    // 0 and does not only switch it on.
    screen.mode = 3;
    makeDefaults(record, keys, screen.mode);
    EXPECT_EQ(record.lowDetail, 0);
}

// Values the game never writes make a whole-sized file damaged: defaults, the file kept aside.
// Everything the game can write still loads as it is.
TEST_F(SettingsFile, ValuesTheGameNeverWritesMarkTheFileDamaged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(Settings&);
        bool loads;
    };
    const Case cases[] = {
        {"as the game writes it", [](Settings&) {}, true},
        {"an unbound slot", [](Settings& r) { r.bindings[3] = 0; }, true},
        {"the highest key the keyboard has", [](Settings& r) { r.bindings[3] = 93; }, true},
        {"gamma 0.5", [](Settings& r) { r.gamma = 0.5f; }, true},
        {"gamma 2.0", [](Settings& r) { r.gamma = 2.0f; }, true},
        {"a score of 0 with no date", [](Settings& r) { r.highScores[2] = HighScoreEntry{}; }, true},
        {"held keys and the reserved bytes",
         [](Settings& r) {
             // Nonsense in the held-key rows is accepted because a load discards them, so it
             // cannot do harm there.
             r.keyDown[0] = 12345;
             r.keyWasDown[4] = -7;
             r.reserved[0] = 0x99;
         },
         true},
        {"a binding of no key", [](Settings& r) { r.bindings[0] = 0xFF; }, false},
        {"a binding past the keys", [](Settings& r) { r.bindings[5] = 94; }, false},
        {"a negative binding", [](Settings& r) { r.bindings[5] = -1; }, false},
        {"gamma not a number", [](Settings& r) { r.gamma = std::nanf(""); }, false},
        {"gamma far too large", [](Settings& r) { r.gamma = 5.26e36f; }, false},
        {"gamma below 0.5", [](Settings& r) { r.gamma = 0.49f; }, false},
        {"gamma above 2.0", [](Settings& r) { r.gamma = 2.01f; }, false},
        {"an option byte of 7", [](Settings& r) { r.musicOn = 7; }, false},
        {"an option byte of 1", [](Settings& r) { r.simplifiedControls = 1; }, false},
        {"a negative score", [](Settings& r) { r.highScores[7].score = -1; }, false},
        {"a date of letters", [](Settings& r) { std::memcpy(r.highScores[1].date, "xx-01-1990", 11); }, false},
        {"a date without its hyphens", [](Settings& r) { std::memcpy(r.highScores[1].date, "0101019900", 11); }, false},
        {"a date with no zero after it", [](Settings& r) { std::memset(r.highScores[1].date, '1', 12); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("options.cfg.damaged");
        Settings written{};
        makeDefaults(written, keys, screen.mode);
        // Copied before the change is applied, so a case can alter single bindings of an otherwise
        // complete row.
        std::memcpy(written.bindings, keys.binding.data(), sizeof written.bindings);
        c.change(written);
        std::vector<uint8_t> bytes(368);
        std::memcpy(bytes.data(), &written, bytes.size());
        writeFile("options.cfg", bytes);
        // Asks the check directly as well, so its verdict and the outcome of the load are held to
        // the same answer.
        EXPECT_EQ(settingsPlausible(written), c.loads);

        keys = KeyState{};
        Settings record{};
        const SettingsLoad load = loadSettings(record, keys, screen.mode);
        if (c.loads) {
            EXPECT_EQ(load.outcome, SettingsLoad::Loaded);
            // Byte for byte, but for the held-key rows, which a start never takes.
            EXPECT_EQ(std::memcmp(&record, bytes.data(), 76), 0);
            // Covers the 140 bytes from gamma to the end, reserved bytes included, so the 0x99 of
            // the reserved case must come through unchanged.
            EXPECT_EQ(std::memcmp(&record.gamma, &bytes[228], 368 - 228), 0);
            EXPECT_EQ(readFile("options.cfg"), bytes);
        } else {
            EXPECT_EQ(load.outcome, SettingsLoad::Damaged);
            expectDefaults(record);
            EXPECT_EQ(readFile("options.cfg.damaged"), bytes);
            // The damaged file has left its old name, and readFile gives an empty vector for a
            // file that is not there.
            EXPECT_TRUE(readFile("options.cfg").empty());
        }
        for (int32_t slot = 1; slot <= 19; ++slot) EXPECT_EQ(keys.down[slot - 1] | keys.wasDown[slot - 1], 0);
    }
    std::remove("options.cfg.damaged");
}

TEST_F(SettingsFile, AFileOfRandomBytesGivesMenusThatAnswerTheKeys) {
    // 368 bytes of anything: the menus must still answer Enter and Esc afterwards.
    std::vector<uint8_t> bytes(368);
    // A fixed formula instead of real randomness keeps failures repeatable. The first four bytes
    // are A5 80 EF CA, which read as a little-endian 32-bit binding are negative, so the file is
    // refused.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0xA5 ^ (i * 37));
    writeFile("options.cfg", bytes);
    Settings record{};
    EXPECT_EQ(loadSettings(record, keys, screen.mode).outcome, SettingsLoad::Damaged);
    // The defaults 28 and 1 are Enter and Esc, without which a player could neither choose in a
    // menu nor leave it.
    EXPECT_EQ(keys.binding[Select - 1], 28);
    EXPECT_EQ(keys.binding[Exit - 1], 1);
    EXPECT_EQ(record.gamma, 1.0f);
    std::remove("options.cfg.damaged");
}

class HighScores : public ::testing::Test, public TestGame {};

// Each case inserts one score into a fresh default table of 700 down to 0. For example 650 lands
// below 700, moves the rest down one row and drops the 0 at the end.
TEST_F(HighScores, InsertScoreKeepsTheTableOrdered) {
    struct Case {
        int32_t score;
        std::vector<int32_t> table; // the eight scores afterwards
    };
    const Case cases[] = {
        {700, {700, 700, 600, 500, 400, 300, 200, 100}}, // equal scores go below
        {701, {701, 700, 600, 500, 400, 300, 200, 100}},
        {650, {700, 650, 600, 500, 400, 300, 200, 100}},
        {1, {700, 600, 500, 400, 300, 200, 100, 1}},
        {0, {700, 600, 500, 400, 300, 200, 100, 0}}, // 0 never enters the default table
        {-25, {700, 600, 500, 400, 300, 200, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Settings record{};
        makeDefaults(record, keys, screen.mode);
        // The default rows all carry today's date, so the last one gets a date of its own to show
        // whether it was pushed out.
        std::memcpy(record.highScores[7].date, "01-02-2003", 11);
        insertScore(record, c.score);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(record.highScores[n].score, c.table[static_cast<size_t>(n)]) << n;
        // The last default row holds 0 and equal scores go below, so exactly the scores above 0
        // get in.
        bool entered = c.score > 0;
        // The entry that fell off the end took its date with it; a refused score left it alone.
        EXPECT_EQ(highScoreDate(record.highScores[7]) == "01-02-2003", !entered);
    }
}

} // namespace
