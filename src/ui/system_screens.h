// Opening animation, hourglass and progress bar, exit screen and fatal-error report.
#pragma once
#include <string_view>
#include "render/game_context.h"

void runOpeningAnimation(GameContext& context);
void showHourglass();
void showProgress(float percent);
[[noreturn]] void runExitScreen();
// What must be kept when the program ends from the exit screen (a career in progress saves
// its slot); nullptr when nothing is in progress. Called once, before the screen changes.
void setExitKeeper(void (*keeper)());
[[noreturn]] void reportFatalError(std::string_view message);
// Makes the fatal-error report and the progress bar the screens of the core services.
void registerSystemScreens();
