// The main routine: from the text-mode banner to the menu driver.
#include "shell/startup.h"
#include <cstdio>
#include <cstdlib>
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/port_settings.h"
#include "platform/saves_transfer.h"
#include "garage/saves_exchange.h"
#include "render/screen.h"
#include "shell/demos.h"
#include "shell/menu_driver.h"
#include "shell/program_clock.h"
#include "ui/system_screens.h"
#include "core/numeric.h"
#include "core/settings.h"

namespace {
void staticCleanUp() { uninstallProgramTick(); }
} // namespace

void staticSetUp() {
    installProgramTick();
    // Runs at exit before the platform's own records go away, whichever way the program ends.
    std::atexit(staticCleanUp);
}

std::string freeMemoryText(uint64_t freeBytes) {
    int64_t kilobytes = roundHalfEven64(static_cast<double>(freeBytes) / 1024.0);
    return std::to_string(kilobytes) + " Kbytes free";
}

void tellSettingsNotice(const SettingsLoad& load) {
    const std::string notice = settingsLoadNotice(load);
    if (notice.empty()) return;
    // Below the banner, above the CD drive's line and the questions' frame: seen before anything
    // is asked, and kept in the terminal with the rest of the text screens.
    consoleGotoRowCol(4, 1);
    consoleSetColour(14, 0);
    consolePrint(notice + ".", true);
    consoleSetColour(7, 0);
    std::fprintf(stderr, "cabrolix: %s\n", notice.c_str());
}

void tellPortSettingsProblems(const PortSettingsLoad& load) {
    for (const std::string& problem : load.problems) std::fprintf(stderr, "cabrolix: %s\n", problem.c_str());
}

StartAnswers startAnswersFrom(const PortSettings& port) { return {port.soundDevice, port.screen}; }

void printStartupLines() {
    consoleClear();
    consolePrint("Cabrolix version 1.2", true);
    consolePrint(freeMemoryText(freeMemoryBytes()), true);
}

int gameMain(int argc, char** argv) {
    // Every record of the game, fresh; the camera's tables start out empty and the camera set-up
    // sizes them.
    const std::unique_ptr<Game> game = makeGame();
    return gameMain(argc, argv, *game);
}

int gameMain(int argc, char** argv, Game& game) {
    // The program has already answered --help, --version and anything it does not know; what the
    // command line changes holds for this run and is never written to cabrolix.cfg.
    const CommandLine line = parseCommandLine(argc, argv);
    platformStartup();
    // From here the stored files are in: the page's Export and Import saves reach them.
    setSavesTransfer(exportSavedFiles, importSavedFiles);
    DemoRecords& demos = game.demos;
    demos.role = demoRoleOf(line.demo);
    demos.file = line.demoFile;
    const bool playing = demos.role == DemoRole::Play || demos.role == DemoRole::Time;
    // A demo that cannot be played is told before any window opens.
    if (playing && !readDemoToPlay(demos)) return 1;
    ProgramRecords& program = game.program;
    if (playing) {
        // A playback writes nothing: cabrolix.cfg is read as it stands and nothing is cleared.
        tellPortSettingsProblems(readPortSettings(program.port));
    } else {
        clearStaleTemporaries(
            {"options.cfg", portSettingsFile, "career1.sav", "career2.sav", "career3.sav", "career4.sav"});
        tellPortSettingsProblems(loadPortSettings(program.port));
    }
    applyCommandLine(line, program.port);
    // Before the window opens: it opens in fullscreen, or with the FM core, that they name.
    LaunchOptions options = launchOptionsFor(program.port, line.sound);
    options.paced = line.paced;
    platformOpen(options);
    staticSetUp();
    registerSystemScreens(game.ui);
    printStartupLines();
    if (playing) runDemoPlayback(game);
    const SettingsLoad settingsLoad = loadSettings(program.settings, program.keys, program.screen.mode);
    tellSettingsNotice(settingsLoad);
    runDeviceSelection(game, startAnswersFrom(program.port));
    applyGamma(program.screen, program.settings.gamma);
    runMenuDriver(game);
}
