#include "platform/command_line.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// At most this many bytes of an argument's quoted form go into the line.
constexpr size_t kShownArgument = 64;

// Length of the UTF-8 sequence at the start of text when it is a whole one for a printable
// character; 0 for a stray byte, a cut or overlong sequence, or a control character of the
// upper half (U+0080 to U+009F, which some terminals obey).
size_t printableSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    uint32_t point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = point << 6 | (next & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

// The argument between single quotes as a terminal can show it: control characters and bytes
// that are no text escaped as \n, \t, \r or \xHH, a quote or backslash inside escaped, and a long
// one cut, followed by "..." and its length, so that the line stays one short line.
std::string quotedArgument(std::string_view argument) {
    std::string shown;
    size_t at = 0;
    while (at < argument.size()) {
        const auto byte = static_cast<unsigned char>(argument[at]);
        std::string piece;
        size_t used = 1;
        if (byte == '\n') piece = "\\n";
        else if (byte == '\t') piece = "\\t";
        else if (byte == '\r') piece = "\\r";
        else if (byte == '\'' || byte == '\\') piece = std::string("\\") + static_cast<char>(byte);
        else if (byte >= 0x20 && byte < 0x7F) piece = std::string(1, static_cast<char>(byte));
        else if (const size_t length = byte >= 0x80 ? printableSequence(argument.substr(at)) : 0; length > 0) {
            piece = std::string(argument.substr(at, length));
            used = length;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            piece = escape;
        }
        if (shown.size() + piece.size() > kShownArgument) break;
        shown += piece;
        at += used;
    }
    if (at == argument.size()) return "'" + shown + "'";
    return "'" + shown + "'... (" + std::to_string(argument.size()) + " bytes in all)";
}

struct DemoOption {
    std::string_view name;
    DemoAction action;
};
constexpr DemoOption demoOptions[] = {
    {"--record", DemoAction::Record}, {"--playdemo", DemoAction::Play}, {"--timedemo", DemoAction::Time}};

// The demo option this argument is, alone or joined to its file by '='; nullptr for any other.
const DemoOption* demoOptionOf(std::string_view argument) {
    for (const DemoOption& option : demoOptions) {
        if (argument == option.name ||
            (argument.starts_with(option.name) && argument.substr(option.name.size()).starts_with("="))) {
            return &option;
        }
    }
    return nullptr;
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
        } else if (const DemoOption* demo = demoOptionOf(option)) {
            // The file follows as the next argument or after '='.
            const bool joined = option != demo->name;
            const std::string name(demo->name);
            const char* file = joined ? argv[i] + name.size() + 1 : (i + 1 < argc ? argv[i + 1] : nullptr);
            if (!joined) ++i;
            if (file == nullptr || file[0] == '\0') {
                line.action = LaunchAction::Error;
                line.error = "cabrolix: option '" + name + "' needs a file";
                return line;
            }
            if (line.demo != DemoAction::None) {
                line.action = LaunchAction::Error;
                line.error = "cabrolix: only one of --record, --playdemo and --timedemo can be given";
                return line;
            }
            line.demo = demo->action;
            line.demoFile = file;
            line.options.paced = demo->action != DemoAction::Time;
        } else {
            // The first thing not understood is reported; nothing after it is looked at.
            line.action = LaunchAction::Error;
            // Whatever the argument holds, the terminal gets one short line of text.
            line.error =
                std::string(option.starts_with("-") ? "cabrolix: unknown option " : "cabrolix: unexpected argument ") +
                quotedArgument(option) + " (try 'cabrolix --help')";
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
