// Opening animation, hourglass and progress bar, exit screen and fatal-error report.
#pragma once
#include <string_view>
#include "render/game_context.h"

void runOpeningAnimation(GameContext& context);
void showHourglass();
void showProgress(float percent);
[[noreturn]] void runExitScreen();
// What must be kept when the program ends from the exit screen (a career in progress saves
// its slot); nullptr when nothing is in progress. Called once, before the screen changes; when
// it returns false the exit screen says that it was not kept.
void setExitKeeper(bool (*keeper)());
// What a close request must do before the program may end (the garage saves the career first);
// when it returns false the request is refused and the guard's screen tells the player why.
void setCloseGuard(bool (*guard)());
// Whether a close request may end the program now (no guard, or the guard agrees).
bool closeAllowed();
[[noreturn]] void reportFatalError(std::string_view message);
// Makes the fatal-error report and the progress bar the screens of the core services.
void registerSystemScreens();
