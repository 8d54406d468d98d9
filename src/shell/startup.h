// Program start-up: the main routine and the device selection.
#pragma once
#include <cstdint>
#include <string>
#include "core/port_settings_file.h"
#include "core/settings.h"
#include "shell/game_records.h"

// The answers to the two start-up questions as the keys "1" and "2" give them, 0 where the
// player is to be asked: the sound device (1 FM synthesizer, 2 PC speaker) and the screen
// (1 320x200, 2 640x480). The port settings give them, and so may a recorded drive.
struct StartAnswers {
    int32_t device = 0;
    int32_t screen = 0;
};

// The main routine: the port settings and the command line, the machine, then banner, free
// memory, settings, device selection, gamma, menu driver, on fresh records.
int gameMain(int argc, char** argv);
// The same on the records given (a test watches them as the game runs).
int gameMain(int argc, char** argv, Game& game);
// Installs the clock tick before anything else runs and has it removed when the program ends.
void staticSetUp();
// Clears the text screen and prints the version banner and the free-memory line.
void printStartupLines();
// What became of a damaged options.cfg, on the text screen under the banner and on stderr.
void tellSettingsNotice(const SettingsLoad& load);
// What in cabrolix.cfg could not be used, a line each on stderr.
void tellPortSettingsProblems(const PortSettingsLoad& load);
// The answers the port settings give to the start-up questions.
StartAnswers startAnswersFrom(const PortSettings& port);
// Free bytes / 1024 rounded half to even, then " Kbytes free".
std::string freeMemoryText(uint64_t freeBytes);
// Text-mode questions for the sound device and the screen mode; sets up the sound and opens the
// graphics screen. A question that has its answer is drawn all the same and answered at once,
// exactly as if its key had been pressed.
void runDeviceSelection(Game& game, const StartAnswers& answers = {});
