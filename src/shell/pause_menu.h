// The pause menu of a drive.
#pragma once
#include "core/session_state.h"
#include "shell/game_records.h"
#include "sound/sound_state.h"

// Runs the menu; true when the drive continues, false when it has just ended.
bool runPauseMenu(Game& game);
// Leaving from the pause menu: a career pays $100 for the tow (never below 0); the drive ends.
void leaveDriveFromPause(SessionState& state, SoundState& sound);
