// The two text-mode questions: sound device, then screen mode.
#include <string>
#include "platform/console.h"
#include "platform/input.h"
#include "render/screen.h"
#include "shell/startup.h"
#include "sound/sound_state.h"
#include "ui/ui.h"
#include "ui/system_screens.h"

namespace {
constexpr int32_t keyOne = 2; // scancodes of "1" and "2"
constexpr int32_t keyTwo = 3;

constexpr int32_t black = 0, blue = 1, grey = 7, lightCyan = 11, lightRed = 12, lightMagenta = 13, yellow = 14,
                  white = 15;

void putCell(int32_t row, int32_t column, unsigned char character) {
    consoleGotoRowCol(row, column);
    consolePrint(std::string(1, static_cast<char>(character)), false);
}

void printAt(int32_t row, int32_t column, const char* text) {
    consoleGotoRowCol(row, column);
    consolePrint(text, false);
}

void drawFrame() {
    consoleSetColour(yellow, blue);
    for (int32_t row = 6; row <= 13; ++row) {
        for (int32_t column = 20; column <= 60; ++column) {
            bool top = row == 6, bottom = row == 13, left = column == 20, right = column == 60;
            unsigned char character = ' ';
            if (top && left) character = 201;
            else if (top && right) character = 187;
            else if (bottom && left) character = 200;
            else if (bottom && right) character = 188;
            else if (top || bottom) character = 205;
            else if (left || right) character = 186;
            putCell(row, column, character);
        }
    }
    consoleSetColour(blue, black);
    for (int32_t column = 21; column <= 61; ++column) putCell(14, column, 176);
    for (int32_t row = 7; row <= 13; ++row) putCell(row, 61, 176);
}

// The questions take no other keys, but closing the window (or Alt+F4) must still end the
// program here, as it does everywhere else; other keys in the reader are of no use to anyone.
void endOnCloseRequest(Ui& ui) {
    if (readKey() == "\xFF"
                     "k")
        runExitScreen(ui);
}

// Waits by the held state of "1" and "2"; "1" wins when both are down.
int32_t waitForOneOrTwo(Ui& ui) {
    for (;;) {
        pollEvents();
        if (keyDown(keyOne)) return 1;
        if (keyDown(keyTwo)) return 2;
        endOnCloseRequest(ui);
        sleepMs(0);
    }
}

// The key that answered the first question must not answer the second.
void waitForOneAndTwoUp(Ui& ui) {
    for (;;) {
        pollEvents();
        if (!keyDown(keyOne) && !keyDown(keyTwo)) return;
        endOnCloseRequest(ui);
        sleepMs(0);
    }
}
} // namespace

void runDeviceSelection(Game& game, const StartAnswers& answers) {
    ProgramRecords& program = game.program;
    Screen& screen = program.screen;
    drawFrame();
    consoleSetColour(white, blue);
    printAt(8, 23, "Please select a sound device");
    consoleSetColour(grey, blue);
    printAt(10, 23, "1. Adlib/Sound Blaster compatible");
    printAt(11, 23, "2. PC Speaker");

    const int32_t device = answers.device != 0 ? answers.device : waitForOneOrTwo(game.ui);
    setupSound(program.sound, device, program.settings.musicOn);
    game.drive.session.running = 0;
    if (answers.device == 0) waitForOneAndTwoUp(game.ui);

    consoleSetColour(white, blue);
    printAt(8, 23, "Please select a graphics mode");
    consoleSetColour(grey, blue);
    printAt(10, 23, "1. VGA 320x200                   ");
    printAt(11, 23, "2. SVGA 640x480 (");
    const char* slow = "SLOW";
    const int32_t slowColours[4] = {lightCyan, lightRed, lightMagenta, yellow};
    for (int32_t i = 0; i < 4; ++i) {
        consoleSetColour(slowColours[i], -1);
        consolePrint(std::string(1, slow[i]), false);
    }
    consoleSetColour(grey, -1);
    consolePrint(")", true);

    if ((answers.screen != 0 ? answers.screen : waitForOneOrTwo(game.ui)) == 1) {
        screen.width = 320;
        screen.height = 200;
        setupScreen(screen, 3);
    } else {
        screen.width = 640;
        screen.height = 480;
        setupScreen(screen, 4);
    }
}
