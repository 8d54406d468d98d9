// The fatal-error and progress services: plain fallbacks until the start-up registers the screens.
#include "core/fatal_error.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/machine.h"

namespace {

FatalErrorHandler fatalHandler = nullptr;
ProgressHandler progressHandler = nullptr;

} // namespace

void setFatalErrorHandler(FatalErrorHandler handler) { fatalHandler = handler; }

void setProgressHandler(ProgressHandler handler) { progressHandler = handler; }

void fatalError(std::string_view message) {
    if (fatalHandler != nullptr) fatalHandler(message);
    // No screen registered (a tool or a test below the start-up): the report on the console.
    setTextMode();
    consolePrint("Fatal error report", true);
    consolePrint(message, true);
    // Like the full report: a failed start is told apart from a normal exit.
    exitProgram(1);
}

void reportProgress(float percent) {
    if (progressHandler != nullptr) progressHandler(percent);
}
