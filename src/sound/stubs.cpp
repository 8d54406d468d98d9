// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "sound/sound_state.h"

SoundState soundState;

void setupSound(SoundState&, int32_t) {}
void updateSound(SoundState&) {}
void silenceEffects(SoundState&) {}
void shutDownSound(SoundState&) {}
void playMusic(SoundState&, int32_t) {}
void nextMusic(SoundState&) {}
