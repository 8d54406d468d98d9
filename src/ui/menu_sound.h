// The menu-move blip on the beep channel: raised on a move, lowered once the note has sounded.
#pragma once
#include "sound/sound_state.h"

// Raises the beep channel's play request.
void startMenuBlip(SoundState& sound);
// Lowers the play request once an update has sounded the note, so each move gives one short note.
void endMenuBlip(SoundState& sound);
