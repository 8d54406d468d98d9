// Opening animation, hourglass and progress bar, exit screen and fatal-error report.
#pragma once
#include <string_view>
#include "render/game_context.h"

void runOpeningAnimation(GameContext& context);
void showHourglass();
void showProgress(float percent);
[[noreturn]] void runExitScreen();
[[noreturn]] void reportFatalError(std::string_view message);
