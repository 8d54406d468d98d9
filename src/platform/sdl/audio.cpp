#include "platform/sdl/audio.h"

// The sound devices bring their own output; until they do there is nothing to open.
void sdlAudioOpen() {}
void sdlAudioClose() {}
