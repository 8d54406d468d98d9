/*
 * Merges a hand-edited text file into PortSettings and, when writing is allowed, appends the
 * settings the file lacks. The parser and the completer both go through linesOf, splitSetting and
 * findPortSetting, so they agree on which lines name a setting. Loading reads the whole text
 * first, parses it, and only then completes it, because the appended lines take their values from
 * the settings as parsed. Any failure to read returns before both parsing and writing, so the
 * settings and the file stay as they were.
 */
#include "core/port_settings_file.h"

#include <cerrno>
#include <cstdint>

#include "platform/files.h"
#include "platform/terminal_text.h"

namespace {

// A file that goes wrong everywhere would bury the terminal: this many lines are told.
constexpr size_t kToldProblems = 8;

constexpr std::string_view kHeader =
    "# Cabrolix's own settings, beside the game's options.cfg. One \"name = value\" a line; a line\n"
    "# starting with # is a comment. The command line changes them for one run (cabrolix --help).\n";

// Returns a view into the caller's text, so it copies nothing and lives no longer than that text.
// A line of nothing but spaces and tabs gives an empty view.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// One line of the file, without its line ending.
struct Line {
    size_t number = 0;
    std::string_view text;
};

// Blank lines are kept so that the numbers match an editor's: "a\n\nb" gives 1 "a", 2 "" and 3
// "b". A newline at the very end starts no further line. The views point into text, which must
// outlive the result.
std::vector<Line> linesOf(std::string_view text) {
    // An editor's byte-order mark is no part of the first name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Line> lines;
    size_t number = 1;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that remains.
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back({number++, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A setting's line split into its name and value; false for a comment or a blank line, and for a
// line with no '=' (then name holds the whole line).
bool splitSetting(std::string_view line, std::string_view& name, std::string_view& value, bool& comment) {
    const std::string_view text = trimmed(line);
    comment = text.empty() || text.front() == '#';
    if (comment) return false;
    // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives the name
    // "a" and the value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        name = text;
        return false;
    }
    name = trimmed(text.substr(0, equals));
    value = trimmed(text.substr(equals + 1));
    return true;
}

std::string settingNames() {
    std::string names;
    for (const PortSettingInfo& setting : portSettingList()) {
        if (!names.empty()) names += ", ";
        names += setting.name;
    }
    return names;
}

std::string lineName(size_t number) { return std::string(portSettingsFile) + " line " + std::to_string(number); }

std::string settingBlock(const PortSettingInfo& setting, const PortSettings& settings) {
    return "# " + std::string(setting.comment) + "\n" + std::string(setting.name) + " = " +
           std::string(portSettingValue(settings, setting)) + "\n";
}

} // namespace

void readPortSettingsText(std::string_view text, PortSettings& settings, std::vector<std::string>& problems) {
    // A value not taken is told with what is used instead, which a later line may still change:
    // its line is written once every line has been read.
    struct Found {
        // Either text is the finished message and notTaken stays null, or text is empty and the
        // other three fields are kept to build it later.
        std::string text;
        size_t number = 0;
        const PortSettingInfo* notTaken = nullptr;
        std::string value;
    };
    std::vector<Found> found;
    // One entry per setting, in list order. Zero means no line has named it yet, which cannot
    // clash with a line number since those start at 1.
    std::vector<size_t> setOn(portSettingList().size(), 0);
    for (const Line& line : linesOf(text)) {
        std::string_view name, value;
        bool comment = false;
        if (!splitSetting(line.text, name, value, comment)) {
            if (!comment) {
                found.push_back({lineName(line.number) + ": " + quotedForTerminal(name) +
                                 " is no \"name = value\"; it changes nothing"});
            }
            continue;
        }
        const PortSettingInfo* setting = findPortSetting(name);
        if (setting == nullptr) {
            found.push_back({lineName(line.number) + ": no setting is called " + quotedForTerminal(name) + " (" +
                             settingNames() + "); the line changes nothing"});
            continue;
        }
        // The subtraction is an index only while findPortSetting returns a pointer into the array
        // portSettingList() exposes.
        const size_t place = static_cast<size_t>(setting - portSettingList().data());
        if (setOn[place] != 0) {
            found.push_back({lineName(line.number) + ": " + std::string(setting->name) +
                             " is set again (first on line " + std::to_string(setOn[place]) +
                             "); the last value it takes is used"});
        }
        setOn[place] = line.number;
        if (!setPortSetting(settings, *setting, value)) found.push_back({{}, line.number, setting, std::string(value)});
    }
    for (size_t i = 0; i < found.size() && i < kToldProblems; ++i) {
        const Found& each = found[i];
        if (each.notTaken == nullptr) {
            problems.push_back(each.text);
            continue;
        }
        problems.push_back(lineName(each.number) + ": " + quotedForTerminal(each.value) + " is not a value of " +
                           std::string(each.notTaken->name) + " (" + std::string(each.notTaken->values) + "); " +
                           std::string(portSettingValue(settings, *each.notTaken)) + " is used");
    }
    // With 11 entries found, the first 8 are told and this closing line counts the other 3.
    if (found.size() > kToldProblems) {
        problems.push_back(std::string(portSettingsFile) + ": " + std::to_string(found.size() - kToldProblems) +
                           " more lines it could not use");
    }
}

std::string completedPortSettingsText(std::string_view text, const PortSettings& settings) {
    std::vector<bool> present(portSettingList().size(), false);
    for (const Line& line : linesOf(text)) {
        std::string_view name, value;
        bool comment = false;
        if (!splitSetting(line.text, name, value, comment)) continue;
        // A setting counts as present even if its value was refused, so the player's line stays
        // and no second one is added for the same name.
        if (const PortSettingInfo* setting = findPortSetting(name))
            present[static_cast<size_t>(setting - portSettingList().data())] = true;
    }
    std::string completed(text);
    if (completed.empty()) completed = kHeader;
    for (const PortSettingInfo& setting : portSettingList()) {
        if (present[static_cast<size_t>(&setting - portSettingList().data())]) continue;
        // Without this, a last line lacking its newline would run into the added text. "a = 1"
        // becomes "a = 1", a blank line, then the new block.
        if (!completed.empty() && completed.back() != '\n') completed += '\n';
        completed += "\n" + settingBlock(setting, settings);
    }
    return completed;
}

namespace {
// The settings must come in holding the defaults, since the early returns leave them untouched and
// report that the defaults are used.
PortSettingsLoad loadPortSettingsFile(PortSettings& settings, bool mayWrite) {
    PortSettingsLoad load;
    const std::string file = portSettingsFile;
    std::string text;
    PcFile* opened = openForReading(portSettingsFile);
    // A missing file is no problem to report: text stays empty and, if writing is allowed, a
    // complete file is created below.
    if (opened == nullptr && lastOpenError() != ENOENT) {
        load.problems.push_back(file + " cannot be read: " + fileErrorText(lastOpenError()) +
                                "; the defaults are used");
        return load;
    }
    if (opened != nullptr) {
        const int64_t length = fileLength(opened);
        if (length > static_cast<int64_t>(largestPortSettingsFile)) {
            closeFile(opened);
            load.problems.push_back(file + " is " + std::to_string(length) +
                                    " bytes, more than a settings file holds (" +
                                    std::to_string(largestPortSettingsFile) + "); the defaults are used");
            return load;
        }
        char chunk[4096];
        size_t got = 0;
        // The cap is checked again here because the file can grow after its length was taken.
        // Exactly 65536 bytes still pass, and text never exceeds 65536 + 4096 = 69632.
        while (text.size() <= largestPortSettingsFile && (got = readBytes(opened, chunk, sizeof chunk)) > 0)
            text.append(chunk, got);
        // Must come before closeFile, while the handle is still open.
        const int error = readError(opened);
        closeFile(opened);
        if (error != 0 || text.size() > largestPortSettingsFile) {
            load.problems.push_back(
                file + " cannot be read: " + (error != 0 ? fileErrorText(error) : "it grew while it was read") +
                "; the defaults are used");
            return load;
        }
        readPortSettingsText(text, settings, load.problems);
    }
    if (!mayWrite) return load;
    const std::string completed = completedPortSettingsText(text, settings);
    // The handle is already closed; it serves here only to tell that the file existed. An
    // unchanged text is not rewritten.
    if (opened != nullptr && completed == text) return load;
    // Written whole or not at all: a save stopped half way leaves the player's file as it was.
    load.written = writeFileWhole(portSettingsFile, completed.data(), completed.size());
    if (!load.written) load.problems.push_back(file + " could not be written; it is left as it was");
    return load;
}
} // namespace

PortSettingsLoad loadPortSettings(PortSettings& settings) { return loadPortSettingsFile(settings, true); }

PortSettingsLoad readPortSettings(PortSettings& settings) { return loadPortSettingsFile(settings, false); }
