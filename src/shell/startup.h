// Program start-up: the main routine and the device selection.
#pragma once
#include <cstdint>
#include <string>
#include "core/settings.h"
#include "shell/game_records.h"

// The main routine: banner, free memory, settings, device selection, gamma, menu driver, on
// fresh records.
int gameMain(int argc, char** argv);
// The same on the records given (a test watches them as the game runs).
int gameMain(int argc, char** argv, Game& game);
// Installs the clock tick before anything else runs and has it removed when the program ends.
void staticSetUp();
// Clears the text screen and prints the version banner and the free-memory line.
void printStartupLines();
// What became of a damaged options.cfg, on the text screen under the banner and on stderr.
void tellSettingsNotice(const SettingsLoad& load);
// Free bytes / 1024 rounded half to even, then " Kbytes free".
std::string freeMemoryText(uint64_t freeBytes);
// The start-up questions' answers known before they are asked: 0 asks, 1 or 2 answers as the
// key would (device: 1 FM synthesizer, 2 PC speaker; screen: 1 for 320x200, 2 for 640x480).
struct StartAnswers {
    int32_t device = 0;
    int32_t screen = 0;
};
// Text-mode questions for the sound device and the screen mode; sets up the sound and opens the
// graphics screen. A question with its answer given is shown and answered at once.
void runDeviceSelection(Game& game, const StartAnswers& answers = {});
