// The chip, the speaker and the CD's tracks through Web Audio.
#pragma once

// Opens the audio context and prepares the sound devices for its rate; silent when the
// browser offers no audio.
void webAudioOpen();
