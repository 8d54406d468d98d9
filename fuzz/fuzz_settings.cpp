// Fuzzes options.cfg: any bytes on disk are loaded, the gamma applied, and the options and
// high-score screens drawn from the record, which must never crash, hang or write outside.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/graphics.h"
#include "render/screen.h"
#include "core/settings.h"
#include "ui/help_pages_parts.h"
#include "ui/options_screen_lines.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // options.cfg is read from the working directory: give the fuzzer a folder of its own.
    char folder[] = "/tmp/fuzz_settings_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    screen.width = 320;
    screen.height = 200;
    screen.mode = 3;
    screen.backBuffer = createImage(320, 200);
    screen.pixels = screen.backBuffer->pixels;
    screen.pitch = screen.backBuffer->pitch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Long inputs are cut to the record's size so that most runs reach the loaded-file path;
    // shorter ones exercise the wrong-size path.
    size_t length = size >= sizeof(Settings) ? sizeof(Settings) : size;
    std::FILE* file = std::fopen("options.cfg", "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, length, file);
    std::fclose(file);

    loadSettings(settings);
    applyGamma(settings.gamma);
    for (int32_t selected = 1; selected <= 9; ++selected) drawOptionsPage(settings, selected);
    for (int32_t k : {0, 7, 151, 400}) drawHighScoreTable(settings, k);
    for (const HighScoreEntry& entry : settings.highScores) {
        if (highScoreDate(entry).size() > 11) std::abort();
        (void)highScoreLine(entry);
    }
    return 0;
}
