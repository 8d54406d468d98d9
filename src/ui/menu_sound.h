// The menu-move blip on the beep channel: raised on a move, lowered once the note has sounded.
#pragma once

// Raises the beep channel's play request.
void startMenuBlip();
// Lowers the play request once an update has sounded the note, so each move gives one short note.
void endMenuBlip();
