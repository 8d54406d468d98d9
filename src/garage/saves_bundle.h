// A saves file: the files the game saves (options.cfg, cabrolix.cfg and the career slots) in one
// file that a player keeps or carries to another browser, written by the page's "Export saves"
// and read by its "Import saves" (cabrolix-saves-YYYYMMDD.cbsaves).
//
// Little-endian:
//   offset  size  field
//   0       8     magic "CBRXSAVE"
//   8       2     format version (1)
//   10      2     number of files (0-6)
//   then for each file:
//           1     length n of its name (1-32)
//           n     its name: options.cfg, cabrolix.cfg or career1.sav to career4.sav, in ASCII
//           4     its length L in bytes (at most 65536)
//           L     its bytes, as they stand in the run folder
//   last    4     CRC-32 of every byte before it
//
// A name appears once at most; anything else (a path, another file) is refused, so that a saves
// file can never write outside the game's own files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "core/port_settings_file.h"

inline constexpr size_t savesBundleHeaderSize = 12;
inline constexpr uint16_t savesBundleVersion = 1;
// The largest of the game's files is a cabrolix.cfg it still reads.
inline constexpr size_t largestSavedFile = largestPortSettingsFile;

// The files the game saves, in the order a saves file lists them.
inline constexpr std::array<std::string_view, 6> savedFileNames = {
    "options.cfg", "cabrolix.cfg", "career1.sav", "career2.sav", "career3.sav", "career4.sav"};

struct SavedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// What a saves file holds: its files when the game takes every one of them, otherwise refusal
// says why not (and files is empty); notes are what the game will tell about a file it takes
// all the same (the lines of a hand-edited cabrolix.cfg that it cannot use).
struct SavesBundleRead {
    std::vector<SavedFile> files;
    std::string refusal;
    std::vector<std::string> notes;
};

// The saves file holding these files, in this order.
std::vector<uint8_t> encodeSavesBundle(std::span<const SavedFile> files);
// Reads a saves file and checks each file in it as the game reads that file.
SavesBundleRead readSavesBundle(const uint8_t* data, size_t length);
// Why the game would not take these bytes as its file of this name ("" when it would); notes
// gets what it would tell about one it takes.
std::string savedFileProblem(std::string_view name, const uint8_t* data, size_t length,
                             std::vector<std::string>& notes);
