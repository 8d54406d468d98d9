// Opening animation, hourglass and progress bar, exit screen and fatal-error report.
#pragma once
#include <string_view>
#include "ui/ui.h"

// The leaning bars and the mark fading through the greys, then the backdrop sliding up.
void runOpeningAnimation(Ui& ui);
// The hourglass on black (the first one copies the start-up's text screens to the terminal).
void showHourglass(Ui& ui);
// The progress bar at this percentage, presented at most once per display refresh.
void showProgress(Ui& ui, float percent);
// The farewell picture in text mode, after the exit keeper has kept what is in progress.
[[noreturn]] void runExitScreen(Ui& ui);
// Whether a close request may end the program now (no guard, or the guard agrees).
bool closeAllowed(Ui& ui);
// The fatal-error report in text mode; the program ends with status 1.
[[noreturn]] void reportFatalError(Ui& ui, std::string_view message);
// Makes the fatal-error report and the progress bar the screens of the platform's services,
// drawn with these records (which outlive every call).
void registerSystemScreens(Ui& ui);
