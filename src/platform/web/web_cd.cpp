#include "platform/web/web_cd.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/devices/sound_devices.h"

namespace {

constexpr const char* kTable = "../data/cd_tracks.txt";
// Far more than 98 tracks' lines: a larger file is not the build's table.
constexpr size_t kLargestTable = 16384;

} // namespace

void webCdLoad() {
    std::FILE* file = std::fopen(kTable, "rb");
    if (file == nullptr) return;
    std::string text;
    char chunk[512];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() <= kLargestTable)
        text.append(chunk, got);
    std::fclose(file);
    const auto files = text.size() <= kLargestTable ? webCdTable(text) : decltype(webCdTable(text)){};
    if (files.empty()) {
        // An empty table is a build without music; the game says so itself.
        if (text.find_first_not_of(" \r\n") != std::string::npos) {
            std::fprintf(stderr, "cabrolix: %s is damaged; playing without music\n", kTable);
        }
        soundDevices().cd.eject();
        return;
    }
    soundDevices().cd.loadListed(files);
}

// The page's player began the current track this many seconds after it was asked to.
extern "C" EMSCRIPTEN_KEEPALIVE void cabrolixMusicStartedLate(double seconds) {
    soundDevices().cd.startedLate(seconds);
}
