// Demos: the run's first drive recorded to a file, a demo played back in the window, or timed.
#pragma once
#include <string>
#include "core/demo_format.h"
#include "platform/command_line.h"
#include "shell/game_records.h"

// The role the command line gives the run.
DemoRole demoRoleOf(DemoAction action);
// Recording: the random table as the city of the drive about to start is built from it.
void noteDemoCity(Game& game);
// Recording the run's first drive: its start, and the tape from here on.
void startDemoDrive(Game& game);
// The drive's loop has ended: a recording is written and told, a playback told and the program
// ended (it does not return then).
void endDemoDrive(Game& game);
// The playback ends here, when the drive has ended or at a poll of the controls (the tape at its
// end or off its path, or the player's Esc): prints what was played, and where it left the
// recorded path, and ends the program (status 1 when it left the path).
[[noreturn]] void endPlayback(Game& game, bool driveEnded);
// Reads a demo file; "" when it can be played, else the reason in one line, without the name.
std::string readDemoFile(const std::string& file, Demo& demo);
// Reads the file of the records' demo into them; false, with the reason told on stderr, when it
// cannot be played. One from another version of the game is told and played all the same.
bool readDemoToPlay(DemoRecords& demos);
// Plays the demo of the records once the platform has started: the player's bindings read (never
// written), the questions answered from the demo, the game loaded, then the drive as it was; the
// program ends with what was played. Does not return.
[[noreturn]] void runDemoPlayback(Game& game);
