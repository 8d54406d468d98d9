// Fuzzes cabrolix.cfg's text: whatever a player (or anything else) leaves in the file, reading it
// must never crash, every line told about it is one line of plain text, and the text the game
// writes back keeps the file's own bytes in front, reads back to the same settings with the same
// lines told, and needs nothing more added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/port_settings_file.h"

namespace {

bool sameSettings(const PortSettings& a, const PortSettings& b) {
    for (const PortSettingInfo& setting : portSettingList()) {
        if (portSettingValue(a, setting) != portSettingValue(b, setting)) return false;
    }
    return true;
}

bool plainLine(const std::string& line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return !line.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PortSettings read;
    std::vector<std::string> problems;
    readPortSettingsText(text, read, problems);
    for (const std::string& line : problems) {
        if (!plainLine(line) || !line.starts_with("cabrolix.cfg")) std::abort();
    }
    const std::string completed = completedPortSettingsText(text, read);
    if (!text.empty() && !completed.starts_with(text)) std::abort();
    PortSettings again;
    std::vector<std::string> problemsAgain;
    readPortSettingsText(completed, again, problemsAgain);
    if (!sameSettings(read, again) || problemsAgain != problems) std::abort();
    if (completedPortSettingsText(completed, again) != completed) std::abort();
    return 0;
}
