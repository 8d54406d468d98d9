// The program's command line: what the player asked for and the window options it sets.
#pragma once
#include <string>

// How the window and the sound start; the defaults are a window, smooth scaling and sound.
struct LaunchOptions {
    bool fullscreen = false;
    bool integerScale = false;
    bool sound = true;
};

enum class LaunchAction { Play, Help, Version, Error };

struct CommandLine {
    LaunchAction action = LaunchAction::Play;
    LaunchOptions options;
    std::string error; // one line for the terminal when action is Error
};

// Reads the options after the program name; a later --fullscreen or --window overrides an earlier one.
CommandLine parseCommandLine(int argc, const char* const* argv);
