// The menu driver and the drive loop.
#pragma once
#include <cstdint>
#include "shell/game_records.h"

// Loads the pack, sets up the camera for the screen, and builds the tables and the menu backdrop.
void loadGame(Game& game);
// Loads the game once, then runs the main menu for ever; the program ends from the exit screen.
[[noreturn]] void runMenuDriver(Game& game);
// Runs one drive with the session as prepared by the caller.
void runDrive(Game& game);
