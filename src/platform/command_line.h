// The program's command line: what the player asked for and the window options it sets.
#pragma once
#include <string>
#include "platform/devices/opl_core_choice.h"

// How the window and the sound start; the defaults are a window, smooth scaling and sound on
// the own FM core.
struct LaunchOptions {
    bool fullscreen = false;
    bool integerScale = false;
    bool sound = true;
    OplCore fmCore = OplCore::Own;
    // Presents wait for the display and are held to its refresh; a timed demo draws flat out.
    bool paced = true;
};

// What the run does with a demo: records its first drive, plays one back, or times one.
enum class DemoAction { None, Record, Play, Time };

enum class LaunchAction { Play, Help, Version, Error };

struct CommandLine {
    LaunchAction action = LaunchAction::Play;
    LaunchOptions options;
    std::string error; // one line for the terminal when action is Error
    DemoAction demo = DemoAction::None;
    std::string demoFile; // the file --record, --playdemo or --timedemo named
};

// Reads the options after the program name; a later --fullscreen or --window overrides an
// earlier one, and so does a later --fm-core.
CommandLine parseCommandLine(int argc, const char* const* argv);
