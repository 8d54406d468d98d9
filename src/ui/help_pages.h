// The high-score screen and the help pages.
#pragma once
#include <cstdint>
#include "core/settings.h"
#include "ui/ui.h"

// The table typed out over the scrolling tiles until Select or Exit.
void runHighScoreScreen(Ui& ui, const Settings& settings);
// The help pages from the first one asked for, Select turning the page, Exit leaving.
void runHelpPages(Ui& ui, int32_t firstPage);
