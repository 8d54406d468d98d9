#include "platform/command_line.h"

#include <string_view>

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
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
        } else if (option == "--fm-core" || option.starts_with("--fm-core=")) {
            // The name follows as the next argument or after '='.
            const bool joined = option != "--fm-core";
            if (!joined && (i + 1 >= argc || argv[i + 1] == nullptr)) {
                line.action = LaunchAction::Error;
                line.error = "cabrolix: option '--fm-core' needs a core: " + std::string(oplCoreNames);
                return line;
            }
            const std::string_view name = joined ? option.substr(std::string_view("--fm-core=").size()) : argv[++i];
            if (!oplCoreNamed(name, line.options.fmCore)) {
                line.action = LaunchAction::Error;
                line.error = "cabrolix: unknown core '" + std::string(name) + "' for option '--fm-core' (" +
                             std::string(oplCoreNames) + ")";
                return line;
            }
        } else {
            // The first thing not understood is reported; nothing after it is looked at.
            line.action = LaunchAction::Error;
            line.error = (option.starts_with("-") ? "cabrolix: unknown option '" : "cabrolix: unexpected argument '") +
                         std::string(option) + "' (try 'cabrolix --help')";
            return line;
        }
    }
    if (help) {
        line.action = LaunchAction::Help;
    } else if (version) {
        line.action = LaunchAction::Version;
    }
    return line;
}
