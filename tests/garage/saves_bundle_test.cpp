// Saves files: what a good one holds comes back byte for byte, and everything the game would
// not read (a damaged career or options record, a cut or damaged saves file, a name that is a
// path or no file of the game's) refuses the whole file, in words that say why.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "core/key_state.h"
#include "core/port_settings_file.h"
#include "core/settings.h"
#include "garage/save_slot.h"
#include "garage/saves_bundle.h"

namespace {

// Builds saves files in memory, spoils them in one chosen way and checks what the reader hands
// back. The helpers make valid records, pack them with the encoder and either add a file or swap
// the contents of one. Because the encoder computes the checksum last, a fault put in before
// packing is covered by a matching checksum and has to be found in the contents. A fault put in
// after packing needs reseal(), unless the reader is expected to stop at the checksum or at a cut.
std::vector<uint8_t> optionsBytes(float gamma = 1.0f) {
    Settings record;
    KeyState keys;
    makeDefaults(record, keys, 0);
    // As saveSettings lays the record out: the bindings lead it.
    std::memcpy(static_cast<void*>(&record), &keys, sizeof keys);
    // Set after the defaults and the bindings are in place, so neither can overwrite it. The
    // refusal test passes 7.5 here to get a value out of range.
    record.gamma = gamma;
    // The record's memory is taken as the file image, so its length is sizeof Settings, the 368
    // bytes named in the refusal of a short record.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof record);
}

// The encoded career carries its own checksum, separate from that of the saves file around it.
std::vector<uint8_t> careerBytes(int32_t score) {
    CareerSave save;
    save.score = score;
    save.turboStage = 2;
    const auto bytes = encodeCareer(save);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> textBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A player's saves: the options, the port's settings as the game writes them, two careers.
std::vector<SavedFile> playerFiles() {
    // The order matters to the tests: the settings text is at index 1, and career3.sav comes last,
    // so cutting the end of the saves file lands in file 4.
    return {{"options.cfg", optionsBytes()},
            {"cabrolix.cfg", textBytes(completedPortSettingsText("", PortSettings{}))},
            {"career1.sav", careerBytes(1200)},
            {"career3.sav", careerBytes(52)}};
}

// The checksum put right after an edit, so that only the edit itself is wrong.
void reseal(std::vector<uint8_t>& bundle) {
    // The last four bytes hold the checksum of everything before them, lowest byte first:
    // 0x11223344 is stored as 44 33 22 11.
    const size_t end = bundle.size() - 4;
    const uint32_t crc = crc32(bundle.data(), end);
    for (int i = 0; i < 4; ++i) bundle[end + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

// The file goes in behind four good ones, and its name is packed as given, so it is the reader
// that has to refuse a bad name.
std::vector<uint8_t> withFile(const char* name, std::vector<uint8_t> bytes) {
    std::vector<SavedFile> files = playerFiles();
    files.push_back({name, std::move(bytes)});
    return encodeSavesBundle(files);
}

// Swaps the contents in place and keeps the order. A name that matches no file would leave the
// saves file valid, so it must be one from playerFiles().
std::vector<uint8_t> replacing(const char* name, std::vector<uint8_t> bytes) {
    std::vector<SavedFile> files = playerFiles();
    for (SavedFile& file : files) {
        if (file.name == name) file.bytes = bytes;
    }
    return encodeSavesBundle(files);
}

TEST(SavesBundle, WhatWasWrittenComesBackByteForByte) {
    const std::vector<SavedFile> files = playerFiles();
    const std::vector<uint8_t> bundle = encodeSavesBundle(files);
    EXPECT_EQ(std::string(bundle.begin(), bundle.begin() + 8), "CBRXSAVE");
    const SavesBundleRead read = readSavesBundle(bundle.data(), bundle.size());
    EXPECT_EQ(read.refusal, "");
    EXPECT_TRUE(read.notes.empty());
    // Stops the test here if the counts differ, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(read.files.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(read.files[i].name, files[i].name);
        EXPECT_EQ(read.files[i].bytes, files[i].bytes) << files[i].name;
    }
}

TEST(SavesBundle, AnythingTheGameWouldNotReadRefusesTheWholeFile) {
    struct Case {
        const char* what;
        // A function rather than ready bytes, so each case builds its own saves file when its turn
        // comes.
        std::function<std::vector<uint8_t>()> bytes;
        const char* refusal; // a part of the line the player reads
    };
    const Case cases[] = {
        {"a damaged career",
         [] {
             std::vector<uint8_t> career = careerBytes(1200);
             // Flipping a bit is sure to change the byte, whatever it held. The saves file is
             // packed afterwards, so its outer checksum is right and only the career's own is
             // wrong.
             career[30] ^= 0x40; // its own checksum no longer matches
             return replacing("career1.sav", career);
         },
         "career1.sav is damaged"},
        {"a career that is cut short",
         [] {
             std::vector<uint8_t> career = careerBytes(52);
             career.pop_back();
             return replacing("career3.sav", career);
         },
         "career3.sav is damaged"},
        {"a short options record",
         [] {
             std::vector<uint8_t> options = optionsBytes();
             options.resize(100);
             return replacing("options.cfg", options);
         },
         "options.cfg is 100 bytes, not the 368"},
        {"an options record with values the game never writes",
         [] { return replacing("options.cfg", optionsBytes(7.5f)); },
         "options.cfg holds values the game never writes"},
        {"a settings file larger than the game reads",
         [] { return replacing("cabrolix.cfg", std::vector<uint8_t>(largestPortSettingsFile + 1, '#')); },
         "cabrolix.cfg is 65537 bytes"},
        {"a bad checksum",
         [] {
             std::vector<uint8_t> bundle = encodeSavesBundle(playerFiles());
             // There is no reseal here, since the outdated checksum is the very thing the reader
             // must notice.
             bundle[420] ^= 0x01; // inside cabrolix.cfg's text: the layout still reads
             return bundle;
         },
         "its checksum does not match"},
        {"a path as a name",
         [] { return withFile("../options.cfg", optionsBytes()); },
         "it names a path, '../options.cfg'"},
        {"a path into a folder", [] { return withFile("saves/career2.sav", careerBytes(9)); }, "it names a path"},
        {"an unknown name",
         [] { return withFile("career5.sav", careerBytes(9)); },
         "'career5.sav' is none of the game's files"},
        {"a kept-aside name",
         [] { return withFile("options.cfg.damaged", optionsBytes()); },
         "is none of the game's files"},
        {"an empty name", [] { return withFile("", {}); }, "'' is none of the game's files"},
        {"duplicate names", [] { return withFile("career1.sav", careerBytes(5)); }, "it holds career1.sav twice"},
        {"a truncated saves file",
         [] {
             std::vector<uint8_t> bundle = encodeSavesBundle(playerFiles());
             // The 30 bytes are the 4 of the checksum and the last 26 of career3.sav. A career is
             // longer than that, as another case edits its byte 30, so the cut falls inside file
             // 4.
             bundle.resize(bundle.size() - 30);
             return bundle;
         },
         "it is cut short inside file 4 of the 4 it lists"},
        {"only its header",
         [] {
             std::vector<uint8_t> bundle = encodeSavesBundle(playerFiles());
             // Leaves the eight-byte tag and two bytes more, too little to reach the first file.
             bundle.resize(10);
             return bundle;
         },
         "it is cut short"},
        {"bytes after its last file",
         [] {
             std::vector<uint8_t> bundle = encodeSavesBundle(playerFiles());
             // Inserted in front of the checksum, which has to stay the last four bytes for
             // reseal() to rewrite it. Without the reseal the checksum would be wrong as well.
             bundle.insert(bundle.end() - 4, {1, 2, 3});
             reseal(bundle);
             return bundle;
         },
         "3 bytes follow its last file"},
        {"another format version",
         [] {
             std::vector<uint8_t> bundle = encodeSavesBundle(playerFiles());
             // The format number starts right behind the eight-byte tag. Resealing leaves it as
             // the one thing wrong.
             bundle[8] = 2;
             reseal(bundle);
             return bundle;
         },
         "another version of the game (format 2)"},
        {"an empty file", [] { return std::vector<uint8_t>{}; }, "the file is empty"},
        {"a saves file of no files", [] { return encodeSavesBundle({}); }, "it holds no saved files"},
        {"some other file",
         [] { return textBytes("CABDEMO and the rest of a demo"); },
         "it is no saves file of this game"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.bytes();
        // For the empty file the size is 0 and data() may be null, so the reader has to look at
        // the size before it reads a byte.
        const SavesBundleRead read = readSavesBundle(bytes.data(), bytes.size());
        EXPECT_NE(read.refusal.find(c.refusal), std::string::npos) << c.what << ": " << read.refusal;
        // Most cases still contain good files next to the bad one; those must be held back too.
        EXPECT_TRUE(read.files.empty()) << c.what << ": a refused saves file hands over no file";
    }
}

TEST(SavesBundle, AHandEditedSettingsLineIsToldNotRefused) {
    // The game reads such a file at every start, tells the line and uses the rest.
    const std::string edited = "# by hand\nscreen = 1024x768\nvolume = 11\nsound_device = fm\n";
    const std::vector<uint8_t> bundle = replacing("cabrolix.cfg", textBytes(edited));
    const SavesBundleRead read = readSavesBundle(bundle.data(), bundle.size());
    EXPECT_EQ(read.refusal, "");
    ASSERT_EQ(read.files.size(), 4u);
    // The text comes back as the player wrote it, with its bad lines neither corrected nor
    // dropped.
    EXPECT_EQ(read.files[1].bytes, textBytes(edited));
    // One note each for the screen and volume lines, in file order. The comment line and the
    // sound_device line bring none.
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_NE(read.notes[0].find("'1024x768' is not a value of screen"), std::string::npos) << read.notes[0];
    EXPECT_NE(read.notes[1].find("no setting is called 'volume'"), std::string::npos) << read.notes[1];
}

} // namespace
