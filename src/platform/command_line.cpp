#include "platform/command_line.h"

#include <string_view>

#include "platform/terminal_text.h"

namespace {

// An option without a value that sets one setting.
struct FlagOption {
    std::string_view option;
    std::string_view setting;
    std::string_view value;
};

constexpr FlagOption flagOptions[] = {
    {"--fullscreen", "fullscreen", "yes"},
    {"--window", "fullscreen", "no"},
    {"--integer-scale", "integer_scale", "yes"},
    {"--music-repeat", "music_repeat", "yes"},
    {"--no-music-repeat", "music_repeat", "no"},
};

// An option that takes a value, written "--option VALUE" or "--option=VALUE": the value of a
// setting, or (for an option of another kind) whatever `take` keeps, `values` telling the player
// what that is. `take` says whether the value is one the option takes.
struct ValueOption {
    std::string_view option;
    std::string_view setting; // the setting it changes; empty for an option of another kind
    std::string_view values = {};
    bool (*take)(CommandLine& line, std::string_view value) = nullptr;
};

// A demo option keeps its file; a later one wins over an earlier one, as with every option.
template <DemoAction action>
bool takeDemoFile(CommandLine& line, std::string_view file) {
    if (file.empty()) return false;
    line.demo = action;
    line.demoFile = file;
    line.paced = action != DemoAction::Time;
    return true;
}

constexpr ValueOption valueOptions[] = {
    {"--sound", "sound_device"},
    {"--screen", "screen"},
    {"--fm-core", "fm_core"},
    {"--record", "", "a file to record the first drive into", takeDemoFile<DemoAction::Record>},
    {"--playdemo", "", "a demo file", takeDemoFile<DemoAction::Play>},
    {"--timedemo", "", "a demo file", takeDemoFile<DemoAction::Time>},
};

// The value of a setting goes into the line when the setting takes it.
bool changeSetting(CommandLine& line, std::string_view name, std::string_view value) {
    const PortSettingInfo* setting = findPortSetting(name);
    PortSettings scratch;
    if (setting == nullptr || !setPortSetting(scratch, *setting, value)) return false;
    line.settings.push_back({setting, std::string(value)});
    return true;
}

bool takeValue(const ValueOption& valued, CommandLine& line, std::string_view value) {
    if (!valued.setting.empty()) return changeSetting(line, valued.setting, value);
    return valued.take != nullptr && valued.take(line, value);
}

std::string valuesOf(const ValueOption& valued) {
    if (valued.setting.empty()) return std::string(valued.values);
    const PortSettingInfo* setting = findPortSetting(valued.setting);
    return setting != nullptr ? std::string(setting->values) : std::string();
}

CommandLine failed(CommandLine line, std::string error) {
    line.action = LaunchAction::Error;
    line.error = std::move(error);
    return line;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i] != nullptr ? argv[i] : "";
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        if (option == "--version") {
            version = true;
            continue;
        }
        if (option == "--no-sound") {
            line.sound = false;
            continue;
        }
        bool known = false;
        for (const FlagOption& flag : flagOptions) {
            if (option != flag.option) continue;
            changeSetting(line, flag.setting, flag.value);
            known = true;
        }
        for (const ValueOption& valued : valueOptions) {
            const bool joined = option.starts_with(valued.option) && option.size() > valued.option.size() &&
                                option[valued.option.size()] == '=';
            if (option != valued.option && !joined) continue;
            known = true;
            // What follows the option is its value, whatever it looks like.
            if (!joined && (i + 1 >= argc || argv[i + 1] == nullptr)) {
                return failed(
                    line, "cabrolix: option '" + std::string(valued.option) + "' needs a value: " + valuesOf(valued));
            }
            const std::string_view value = joined ? option.substr(valued.option.size() + 1) : argv[++i];
            if (!takeValue(valued, line, value)) {
                return failed(line,
                              "cabrolix: unknown value " + quotedForTerminal(value) + " for option '" +
                                  std::string(valued.option) + "' (" + valuesOf(valued) + ")");
            }
        }
        if (!known) {
            // The first thing not understood is reported; nothing after it is looked at. Whatever
            // the argument holds, the terminal gets one short line of text.
            return failed(
                line,
                std::string(option.starts_with("-") ? "cabrolix: unknown option " : "cabrolix: unexpected argument ") +
                    quotedForTerminal(option) + " (try 'cabrolix --help')");
        }
    }
    if (help) {
        line.action = LaunchAction::Help;
    } else if (version) {
        line.action = LaunchAction::Version;
    }
    return line;
}

void applyCommandLine(const CommandLine& line, PortSettings& settings) {
    for (const SettingChange& change : line.settings) {
        if (change.setting != nullptr) setPortSetting(settings, *change.setting, change.value);
    }
}
