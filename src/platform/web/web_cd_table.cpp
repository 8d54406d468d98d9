// The disc's table as the build writes it (tools/cd_table.cpp), read without the C++ streams,
// which would double the program's size for a few lines of text.
#include "platform/web/web_cd.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/devices/sound_devices.h"

namespace {

constexpr uint32_t kMostSectors = 449999;

bool trackName(const std::string& name, int32_t number) {
    char expected[24];
    std::snprintf(expected, sizeof expected, "track%02d", number);
    if (name.compare(0, 7, expected) != 0) return false;
    const std::string extension = name.substr(7);
    return extension == ".ogg" || extension == ".flac" || extension == ".wav";
}

} // namespace

std::vector<std::pair<std::string, uint32_t>> webCdTable(const std::string& text) {
    std::vector<std::pair<std::string, uint32_t>> files;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) return {};
        const std::string name(line.substr(0, space));
        const std::string digits(line.substr(space + 1));
        const int32_t number = static_cast<int32_t>(files.size()) + 2;
        char* stop = nullptr;
        const long sectors =
            digits.empty() || digits[0] < '0' || digits[0] > '9' ? 0 : std::strtol(digits.c_str(), &stop, 10);
        // The file names go into paths and fetches: only the drive's own names are taken.
        if (number > 99 || !trackName(name, number) || stop == nullptr || *stop != '\0' || sectors < 1 ||
            sectors > static_cast<long>(kMostSectors)) {
            return {};
        }
        files.emplace_back(std::string(musicFolder) + "/" + name, static_cast<uint32_t>(sectors));
    }
    return files;
}
