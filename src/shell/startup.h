// Program start-up: the main routine and the device selection.
#pragma once

// The main routine: banner, free memory, settings, device selection, gamma, menu driver.
int gameMain(int argc, char** argv);
// Text-mode questions for the sound device and the screen mode; opens the graphics screen.
void runDeviceSelection();
