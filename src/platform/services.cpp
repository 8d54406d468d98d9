// The fatal-error and progress services: plain fallbacks until the start-up registers the screens.
#include "platform/services.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/machine.h"

namespace {

struct Registered {
    FatalErrorHandler fatal = nullptr;
    void* fatalContext = nullptr;
    ProgressHandler progress = nullptr;
    void* progressContext = nullptr;
};

Registered registered;

} // namespace

void setFatalErrorHandler(FatalErrorHandler handler, void* context) {
    registered.fatal = handler;
    registered.fatalContext = context;
}

void setProgressHandler(ProgressHandler handler, void* context) {
    registered.progress = handler;
    registered.progressContext = context;
}

void fatalError(std::string_view message) {
    if (registered.fatal != nullptr) registered.fatal(registered.fatalContext, message);
    // No screen registered (a tool or a test below the start-up): the report on the console.
    setTextMode();
    consolePrint("Fatal error report", true);
    consolePrint(message, true);
    // Like the full report: a failed start is told apart from a normal exit.
    exitProgram(1);
}

void reportProgress(float percent) {
    if (registered.progress != nullptr) registered.progress(registered.progressContext, percent);
}
