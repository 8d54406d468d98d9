// The program's command line: what the player asked for, and the settings it changes for one run.
#pragma once
#include <string>
#include <vector>
#include "platform/port_settings.h"

enum class LaunchAction { Play, Help, Version, Error };

// What the run does with a demo: records its first drive, plays one back, or times one.
enum class DemoAction { None, Record, Play, Time };

// One setting an option changes for this run, by the settings file's name and value.
struct SettingChange {
    const PortSettingInfo* setting = nullptr;
    std::string value; // one the setting takes
};

struct CommandLine {
    LaunchAction action = LaunchAction::Play;
    bool sound = true;                   // false after --no-sound: no audio device is opened
    std::vector<SettingChange> settings; // in the order given
    std::string error;                   // one line for the terminal when action is Error
    DemoAction demo = DemoAction::None;  // the last of --record, --playdemo and --timedemo given
    std::string demoFile;                // the file it named
    bool paced = true;                   // false for --timedemo: nothing waits for the display
};

// Reads the options after the program name. An option with a value takes it as the next
// argument or after '=' (--screen 640x480, --screen=640x480); a missing or unknown value is an
// error naming the option and the values it takes.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The settings with the command line's changes made, a later option over an earlier one.
void applyCommandLine(const CommandLine& line, PortSettings& settings);
