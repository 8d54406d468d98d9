// The screens around the game: hourglass, progress bar, exit picture and fatal-error report.
#include "ui/system_screens.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/console_echo.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "render/present.h"
#include "platform/services.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "sound/sound_state.h"
#include "ui/system_screens_picture.h"

namespace {

constexpr const char* careerLost = "Your career could not be saved: the disk refused the file.";
// The refresh of the displays the game is played on.
constexpr double progressRefreshSeconds = 1.0 / 60.0;

void printFreeMemory() {
    int64_t kilobytes = roundHalfEven64(static_cast<double>(freeMemoryBytes()) / 1024.0);
    consolePrint(std::to_string(kilobytes) + " Kbytes free", true);
}

// The last text screens must be seen: they are copied to the terminal, and the window keeps
// showing them until a key is pressed or a few seconds have passed.
void keepTextScreenShown() {
    echoConsoleToTerminal();
    InputEvent event;
    while (readEvent(event)) {} // presses from before the screen appeared do not count
    while (!readKey().empty()) {}
    for (int32_t wait = 0; wait < 400; ++wait) { // about four seconds
        pollEvents();
        if ((readEvent(event) && event.type == 1) || !readKey().empty()) break;
        sleepMs(10);
    }
}

} // namespace

void showHourglass(Ui& ui) {
    const Screen& screen = ui.screen;
    if (screen.backBuffer == nullptr) return;
    // The start-up's text screens are still in the console when the first hourglass shows.
    if (!ui.system.startupEchoed) echoConsoleToTerminal();
    ui.system.startupEchoed = true;
    Image& frame = *screen.backBuffer;
    drawFilledBox(frame, 0, 0, screen.width - 1, screen.height - 1, 255);
    int32_t cx = roundHalfEven(screen.width / 2.0);
    int32_t cy = roundHalfEven(screen.height / 2.0);
    for (int32_t r = -9; r <= 9; ++r) {
        int32_t y = cy + r;
        int32_t m = std::abs(r);
        if (m >= 8) {
            drawLine(frame, cx - 6, y, cx + 6, y, 1);
        } else if (m >= 4) {
            setPixel(frame, cx - 5, y, 1);
            setPixel(frame, cx + 5, y, 1);
        } else {
            setPixel(frame, cx - m - 1, y, 1);
            setPixel(frame, cx + m + 1, y, 1);
        }
        if (r == 5 || r == 6) drawLine(frame, cx - 2, y, cx + 2, y, 1);
        if (r == -2) drawLine(frame, cx - 1, y, cx + 1, y, 1);
    }
    presentFrame(ui.screen);
}

void showProgress(Ui& ui, float percent) {
    const Screen& screen = ui.screen;
    if (screen.backBuffer == nullptr) return;
    int32_t x0 = roundHalfEven(screen.width * 0.1);
    drawFilledBox(
        *screen.backBuffer, x0, screen.height - 20, x0 + screen.width * 0.8 * percent / 100.0, screen.height - 15, 5);
    // Each present waits for the display's refresh, and the work between two steps of the bar is
    // often far shorter than that: the bar is shown when a refresh has gone by since it last was
    // (and when it is full), so that loading is not held to one step per refresh.
    double& lastShown = ui.system.progressShown;
    const double now = clockSeconds(ui.clock);
    if (percent < 100.0f && lastShown >= 0.0 && now >= lastShown && now - lastShown < progressRefreshSeconds) return;
    presentFrame(ui.screen);
    lastShown = clockSeconds(ui.clock);
}

bool closeAllowed(Ui& ui) { return !ui.system.closeGuard || ui.system.closeGuard(); }

void runExitScreen(Ui& ui) {
    ui.system.closeGuard = nullptr;
    // Closing the window in the middle of a career must not throw away what it earned.
    bool kept = true;
    if (ui.system.exitKeeper) {
        const std::function<bool()> keeper = std::move(ui.system.exitKeeper);
        ui.system.exitKeeper = nullptr;
        kept = keeper();
    }
    setTextMode();
    // A mode set leaves a blank grey-on-black page, whatever colours the last text screen used.
    consoleSetColour(7, 0);
    consoleClear();
    for (int32_t r = 0; r < 18; ++r) {
        for (int32_t q = 0; q < 39; ++q) {
            consoleSetColour(0, exitPictureColour(r, q));
            consoleGotoRowCol(r + 2, 2 * q + 1);
            consolePrint("  ", false);
        }
    }
    consoleGotoRowCol(20, 1);
    consoleSetColour(7, 0);
    printFreeMemory();
    // The window closes with the program: the terminal echo is where this line stays to be read.
    if (!kept) consolePrint(careerLost, true);
    shutDownSound(ui.sound);
    keepTextScreenShown();
    // A career the disk refused is a failure a launcher must be able to see.
    exitProgram(kept ? 0 : 1);
}

void reportFatalError(Ui& ui, std::string_view message) {
    setTextMode();
    consoleSetColour(7, 0);
    consoleClear();
    consoleSetColour(4, 0);
    consolePrint("Fatal error report", true);
    consoleSetColour(7, 0);
    consolePrint(message, true);
    printFreeMemory();
    shutDownSound(ui.sound);
    echoConsoleToErrors();
    keepTextScreenShown();
    // A launcher or script must be able to tell a failed start from a player who quit.
    exitProgram(1);
}

void registerSystemScreens(Ui& ui) {
    setFatalErrorHandler(
        [](void* context, std::string_view message) { reportFatalError(*static_cast<Ui*>(context), message); }, &ui);
    setProgressHandler([](void* context, float percent) { showProgress(*static_cast<Ui*>(context), percent); }, &ui);
}
