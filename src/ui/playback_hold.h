// A demo's playback held while the window is away: "paused" over the picture until a key.
#pragma once
#include "ui/ui.h"

// Shows "paused" over the current picture and waits for a key; the picture comes back as it was
// and the tape's clock is moved on by the wait. True when the key was Esc (end the playback).
bool holdPlaybackUntilKey(Ui& ui);
