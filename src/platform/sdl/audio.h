// The desktop's audio device for the emulated sound hardware; opened at start, closed at exit.
#pragma once
#include "platform/devices/opl_core_choice.h"

// Puts the sound devices on the board and opens one output through the mixer: CD tracks play
// through its music player, the FM chip and the speaker are mixed in after it. Without an audio
// device, or when not wanted (--no-sound), the game runs silent; a missing device is one line on
// the terminal.
// The FM chip plays on `fmCore`.
void sdlAudioOpen(bool wanted, OplCore fmCore);
// Stops the music and closes the output.
void sdlAudioClose();
