// Screenshots in the browser: a page has no folder beside options.cfg to write them into, so
// the screenshot key does nothing there (the browser's own screenshot tools still work).
#include "platform/devices/screenshot.h"
#include "platform/graphics.h"

std::string saveScreenshot() { return ""; }

void finishScreenshots() {}
