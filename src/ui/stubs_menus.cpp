// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "platform/machine.h"
#include "ui/help_pages.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/options_screen.h"
#include "ui/system_screens.h"

// Gives the menu and screen functions bodies that draw nothing and return at once, apart from the
// two that end the program. menuAdd leaves the count alone, so after menuReset menuLayout returns
// 0, while menuRun and runMenuScreen answer 1, the first item.
void menuReset(Menu& menu) { menu.count = 0; menu.selected = 1; }
void menuAdd(Menu&, std::string_view) {}
int32_t menuLayout(Menu& menu, int32_t, int32_t) { return menu.count; }
int32_t menuRun(Menu&) { return 1; }
void drawTitle(std::string_view) {}
void tintScreen(int32_t) {}
void screenTransition(int32_t) {}
void drawScaledImage(const Image&, int32_t, int32_t) {}
void plotPixel(int32_t, int32_t, uint8_t) {}
void drawScrollingBackdrop() {}
int32_t runMenuScreen(GameContext&, MenuKind) { return 1; }
void runOptionsScreen(GameContext&) {}
void promptForKey(GameContext&, int32_t, std::string_view) {}
void runHighScoreScreen(GameContext&) {}
void runHelpPages(GameContext&, int32_t) {}
void runOpeningAnimation(GameContext&) {}
void showHourglass() {}
void showProgress(float) {}
// Ends the program instead of returning, as its [[noreturn]] declaration demands; the same holds
// for reportFatalError.
void runExitScreen() { exitProgram(0); }
void reportFatalError(std::string_view) { exitProgram(0); }
