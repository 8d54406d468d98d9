// The texts of the options screen and the gamma step, apart from the screen so they can be checked.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "core/settings.h"
#include "ui/ui.h"

// The gamma after one step down: 0.2 less, and back to 1.2 once it would reach 0.6 or below.
float nextGamma(float gamma);
// "gamma: " with 2.0 - gamma in single precision, at most 7 significant digits.
std::string gammaLabel(float gamma);
// The nine lines from the current settings, in screen order.
std::array<std::string, 9> optionLabels(const Settings& record);
// Draws the backdrop, the title and the nine lines with the selected one on its bar.
void drawOptionsPage(Ui& ui, const Settings& record, int32_t selected);
// The nine lines alone, the selected one on its bar (which pulses with the frame counter): the
// part of the page the settings change.
void drawOptionLines(Ui& ui, const std::array<std::string, 9>& labels, int32_t selected);
