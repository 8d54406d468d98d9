// The services a lower layer calls to reach the player without knowing the screens that show
// it: the fatal-error report and the progress bar. The start-up registers the screens.
#pragma once
#include <string_view>

using FatalErrorHandler = void (*)(std::string_view message);
using ProgressHandler = void (*)(float percent);

// Installs what shows a fatal error and ends the program; nullptr puts the plain report back.
void setFatalErrorHandler(FatalErrorHandler handler);
// Installs what draws the progress bar; nullptr draws nothing.
void setProgressHandler(ProgressHandler handler);
// Shows the message through the registered screen and ends the program.
[[noreturn]] void fatalError(std::string_view message);
// Moves the progress bar to this percentage, when one is registered.
void reportProgress(float percent);
