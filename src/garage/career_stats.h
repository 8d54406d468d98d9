// The career statistics screen: fourteen lines on a white panel over a dithered band.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "core/session_state.h"

// The first three characters of stars / trips (single precision) to 7 significant digits; "0" without trips.
std::string averageRatingText(int32_t totalStars, int32_t totalTrips);
std::array<std::string, 14> careerStatsLines(const SessionState& career);

struct CareerStatsLayout {
    int32_t spacing, left, top;
};
// Line spacing and the panel's left and top edge for a screen size.
CareerStatsLayout careerStatsLayout(int32_t width, int32_t height);
