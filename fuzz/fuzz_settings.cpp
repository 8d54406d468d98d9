// Fuzzes options.cfg: any bytes on disk are loaded, the gamma applied, and the options page and
// the high-score table drawn from the record, which must never crash, hang or write outside. A
// file is read as it is only when it is whole and holds nothing the game never writes; anything
// else is kept aside and the defaults taken, with Enter and Esc still bound.
// Each input draws once what the record changes: the nine option lines (the selected one taken
// from the input) and the high-score table (whole, or up to a typing point from the input). The
// backdrop and title behind them are the same for every record, and drawing them would only
// slow the search.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core/frame_timer.h"
#include "core/key_state.h"
#include "core/settings.h"
#include "platform/graphics.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "render/screen.h"
#include "shell/program_clock.h"
#include "sound/sound_state.h"
#include "ui/help_pages_parts.h"
#include "ui/options_screen_lines.h"
#include "ui/ui.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // options.cfg is read from the working directory: give the fuzzer a folder of its own.
    char folder[] = "/tmp/fuzz_settings_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    return 0;
}

namespace {

// The records one input is loaded into and drawn with, fresh for each input: the options and
// bindings, a 320x200 screen with its own back buffer, and the rest of the bundle the options
// page is drawn through (no art is loaded: the lines are drawn with an empty font).
struct Records {
    Settings settings;
    KeyState keys;
    Screen screen;
    GameFont font;
    GameContext art;
    SoundState sound;
    FpsCounter fps;
    uint64_t frameCounter = 0;
    SystemScreens system;
    DemoTape tape;
    GameClock clock{programClock(), tape};
    Ui ui{screen, font, art, keys, sound, fps, clock, tape, frameCounter, system};

    Records() {
        screen.width = 320;
        screen.height = 200;
        screen.mode = 3;
        screen.backBuffer = createImage(320, 200);
        screen.pixels = screen.backBuffer->pixels;
        screen.pitch = screen.backBuffer->pitch;
    }
    ~Records() { destroyImage(screen.backBuffer); }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Long inputs are cut to the record's size so that most runs reach the loaded-file path;
    // shorter ones exercise the wrong-size path.
    size_t length = size >= sizeof(Settings) ? sizeof(Settings) : size;
    // A new file each time: truncating the old one would make some file systems write it out.
    std::remove("options.cfg");
    std::remove("options.cfg.damaged");
    std::FILE* file = std::fopen("options.cfg", "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, length, file);
    std::fclose(file);

    Records records;
    Settings& settings = records.settings;
    const SettingsLoad load = loadSettings(settings, records.keys, records.screen.mode);
    Settings given{};
    if (length == sizeof given) std::memcpy(&given, data, sizeof given);
    const bool trusted = length == sizeof given && settingsPlausible(given);
    if ((load.outcome == SettingsLoad::Loaded) != trusted) std::abort();
    // What was read is the file byte for byte, the held-key rows aside.
    if (trusted && std::memcmp(settings.bindings, given.bindings, sizeof given.bindings) != 0) std::abort();
    if (trusted && std::memcmp(&settings.gamma, &given.gamma, sizeof given - offsetof(Settings, gamma)) != 0)
        std::abort();
    if (!trusted && (load.keptAs != "options.cfg.damaged" || !settingsPlausible(settings))) std::abort();
    if (records.keys.binding[4] != 28 && !trusted) std::abort(); // Select on Enter
    // The palette depends on the gamma alone, and most inputs leave its four bytes as they were:
    // it is programmed again only for a gamma (bit pattern) the last input did not have.
    static uint32_t lastGammaBits = 0;
    static bool gammaApplied = false;
    uint32_t gammaBits;
    std::memcpy(&gammaBits, &settings.gamma, sizeof gammaBits);
    if (!gammaApplied || gammaBits != lastGammaBits) applyGamma(records.screen, settings.gamma);
    lastGammaBits = gammaBits;
    gammaApplied = true;
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    drawOptionLines(records.ui, optionLabels(settings), 1 + pick % 9);
    drawHighScoreTable(records.font, frameOf(records.ui), settings, pick % 2 == 0 ? 400 : pick);
    for (const HighScoreEntry& entry : settings.highScores) {
        if (highScoreDate(entry).size() > 11) std::abort();
        (void)highScoreLine(entry);
    }
    return 0;
}
