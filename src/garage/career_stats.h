// The career statistics screen: fourteen lines on a white panel over a dithered band.
#pragma once
#include <array>
#include <string>
#include "shell/session_state.h"

std::array<std::string, 14> careerStatsLines(const SessionState& career);

struct CareerStatsLayout {
    int32_t spacing, left, top;
};
// Line spacing and the panel's left and top edge for a screen size.
CareerStatsLayout careerStatsLayout(int32_t width, int32_t height);
