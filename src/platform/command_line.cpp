/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, setting options
 * as they come and choosing the action last, unless an unknown argument ends the pass early.
 */
#include "platform/command_line.h"

#include <string_view>

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry is read as empty text, which matches no option and so ends as an unexpected
        // argument.
        const std::string_view option = argv[i] != nullptr ? argv[i] : "";
        if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--version") {
            version = true;
        } else if (option == "--fullscreen") {
            line.options.fullscreen = true;
        } else if (option == "--window") {
            line.options.fullscreen = false;
        } else if (option == "--integer-scale") {
            line.options.integerScale = true;
        } else if (option == "--no-sound") {
            line.options.sound = false;
        } else {
            // The first thing not understood is reported; nothing after it is looked at.
            line.action = LaunchAction::Error;
            line.error = (option.starts_with("-") ? "cabrolix: unknown option '" : "cabrolix: unexpected argument '") +
                         std::string(option) + "' (try 'cabrolix --help')";
            return line;
        }
    }
    // Decided only after the loop, so help wins over version in either order, and an unknown
    // option after --help is still an error.
    if (help) {
        line.action = LaunchAction::Help;
    } else if (version) {
        line.action = LaunchAction::Version;
    }
    return line;
}
