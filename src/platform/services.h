// The services a lower layer calls to reach the player without knowing the screens that show
// them: the fatal-error report and the progress bar. The start-up registers the screens with
// the records they draw with; the platform holds them, as a DOS port's I_Error would.
#pragma once
#include <string_view>

using FatalErrorHandler = void (*)(void* context, std::string_view message);
using ProgressHandler = void (*)(void* context, float percent);

// Installs what shows a fatal error and ends the program; nullptr puts the plain report back.
void setFatalErrorHandler(FatalErrorHandler handler, void* context);
// Installs what draws the progress bar; nullptr draws nothing.
void setProgressHandler(ProgressHandler handler, void* context);
// Shows the message through the registered screen and ends the program.
[[noreturn]] void fatalError(std::string_view message);
// Moves the progress bar to this percentage, when one is registered.
void reportProgress(float percent);
