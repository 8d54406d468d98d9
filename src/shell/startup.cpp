// The main routine: from the text-mode banner to the menu driver.
#include "shell/startup.h"
#include <cstdlib>
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "core/frame_timer.h"
#include "shell/menu_driver.h"
#include "ui/system_screens.h"
#include "core/numeric.h"
#include "core/settings.h"

namespace {
void staticCleanUp() { uninstallTick(); }
} // namespace

void staticSetUp() {
    installTick();
    registerSystemScreens();
    // Runs at exit before the platform's own records go away, whichever way the program ends.
    std::atexit(staticCleanUp);
}

std::string freeMemoryText(uint64_t freeBytes) {
    int64_t kilobytes = roundHalfEven64(static_cast<double>(freeBytes) / 1024.0);
    return std::to_string(kilobytes) + " Kbytes free";
}

void printStartupLines() {
    consoleClear();
    consolePrint("Cabrolix version 1.2", true);
    consolePrint(freeMemoryText(freeMemoryBytes()), true);
}

int gameMain(int argc, char** argv) {
    // The command line is the platform's business alone; the game takes no options.
    platformStartup(argc, argv);
    staticSetUp();
    // The camera's row and column tables start out empty; the camera set-up sizes them.
    printStartupLines();
    clearStaleTemporaries({"options.cfg", "career1.sav", "career2.sav", "career3.sav", "career4.sav"});
    loadSettings(settings);
    runDeviceSelection();
    applyGamma(settings.gamma);
    runMenuDriver(gameContext);
}
