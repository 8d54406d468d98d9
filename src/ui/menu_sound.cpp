// The menu-move blip: one short note on sound channel 5 per move.
#include "ui/menu_sound.h"

#include "sound/sound_state.h"

void startMenuBlip(SoundState& sound) { sound.channels[4].keyOn = -1; }

void endMenuBlip(SoundState& sound) {
    SoundChannel& beep = sound.channels[4];
    if (beep.startMarker == 1.0) beep.keyOn = 0;
}
