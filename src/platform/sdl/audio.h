// The desktop's audio device for the emulated sound hardware; opened at start, closed at exit.
#pragma once

// Opens the audio output (nothing yet plays through it).
void sdlAudioOpen();
void sdlAudioClose();
