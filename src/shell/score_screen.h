// The score screen at the end of an arcade drive.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "core/session_state.h"
#include "garage/career_stats.h"
#include "shell/game_records.h"

// Half the meter still running plus 5 points a star.
int32_t driveBonus(const SessionState& state);
// The five style-3 lines under "time's up!", for a score that already includes the bonus.
std::array<std::string, 5> scoreLines(const SessionState& state, int32_t bonus);
// Dims the last frame, adds the bonus, shows the lines, records the score and waits for a key.
void runScoreScreen(Game& game);
