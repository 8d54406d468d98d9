// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "shell/settings.h"

Settings settings;

void loadSettings(Settings&) {}
void makeDefaults(Settings&) {}
void saveSettings(Settings&) {}
void insertScore(Settings&, int32_t) {}
