// cabrolix.cfg: the port's own settings as text beside options.cfg, one "name = value" a line,
// a line whose first mark is '#' a comment. The game writes it, every setting under a comment,
// the first time it starts; a player may edit it by hand.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "platform/port_settings.h"

inline constexpr const char* portSettingsFile = "cabrolix.cfg";
// A larger file is no settings file anybody wrote: it is neither read nor written.
inline constexpr size_t largestPortSettingsFile = 65536;

// What became of cabrolix.cfg at start-up: one line for the terminal about each thing in it the
// game could not use (naming the file, the line and what is used instead), and whether the game
// wrote it.
struct PortSettingsLoad {
    std::vector<std::string> problems;
    bool written = false;
};

// Reads the settings from the file's text. A line that is no "name = value", a name that is no
// setting and a value its setting does not take each leave the settings as they were and add a
// problem; at most a few are told, then how many more there were.
void readPortSettingsText(std::string_view text, PortSettings& settings, std::vector<std::string>& problems);
// The file's text with every setting it lacks added at its end, each under its comment, and
// everything it holds (comments, unknown lines, values not taken) kept as it was; the whole
// file, headed by a word on what it is, when text is empty.
std::string completedPortSettingsText(std::string_view text, const PortSettings& settings);
// Reads cabrolix.cfg into the settings (a regular file only, opened without waiting) and writes
// it whole when it is missing or lacks a setting; one that cannot be read is left as it is.
PortSettingsLoad loadPortSettings(PortSettings& settings);
// The same without ever writing it: for a run that must write nothing.
PortSettingsLoad readPortSettings(PortSettings& settings);
