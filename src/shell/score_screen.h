// The score screen at the end of an arcade drive.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "shell/session_state.h"

// Half the meter still running plus 5 points a star.
int32_t driveBonus(const SessionState& state);
// The first three characters of stars / trips (single precision) to 7 significant digits; "0" without trips.
std::string averageRatingText(int32_t totalStars, int32_t totalTrips);
// The five style-3 lines under "time's up!", for a score that already includes the bonus.
std::array<std::string, 5> scoreLines(const SessionState& state, int32_t bonus);
// Dims the last frame, adds the bonus, shows the lines, records the score and waits for a key.
void runScoreScreen(SessionState& state);
