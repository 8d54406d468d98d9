// The desktop's audio device for the emulated sound hardware; opened at start, closed at exit.
#pragma once

// Puts the sound devices on the board and opens one output through the mixer: CD tracks play
// through its music player, the FM chip and the speaker are mixed in after it. Without an audio
// device the game runs silent.
void sdlAudioOpen();
// Stops the music and closes the output.
void sdlAudioClose();
