// The main routine: from the text-mode banner to the menu driver.
#include "shell/startup.h"
#include <cstdio>
#include <cstdlib>
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "render/screen.h"
#include "platform/command_line.h"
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
    // The window's options are the platform's business; the demo options are the game's.
    const CommandLine line = parseCommandLine(argc, argv);
    DemoRecords& demos = game.demos;
    demos.role = demoRoleOf(line.demo);
    demos.file = line.demoFile;
    if (demos.role == DemoRole::Play || demos.role == DemoRole::Time) {
        // A demo that cannot be played is told before any window opens.
        const std::string reason = readDemoFile(demos.file, demos.demo);
        if (!reason.empty()) {
            std::fprintf(stderr, "cabrolix: %s: %s\n", demos.file.c_str(), reason.c_str());
            return 1;
        }
        if (demos.demo.programVersion != CABROLIX_VERSION) {
            std::fprintf(stderr,
                         "cabrolix: %s: recorded by version %s of the game (this is %s)\n",
                         demos.file.c_str(),
                         demos.demo.programVersion.c_str(),
                         CABROLIX_VERSION);
        }
    }
    platformStartup(argc, argv);
    staticSetUp();
    ProgramRecords& program = game.program;
    registerSystemScreens(game.ui);
    printStartupLines();
    if (demos.role == DemoRole::Play || demos.role == DemoRole::Time) runDemoPlayback(game);
    clearStaleTemporaries({"options.cfg", "career1.sav", "career2.sav", "career3.sav", "career4.sav"});
    const SettingsLoad settingsLoad = loadSettings(program.settings, program.keys, program.screen.mode);
    tellSettingsNotice(settingsLoad);
    runDeviceSelection(game);
    applyGamma(program.screen, program.settings.gamma);
    runMenuDriver(game);
}
