// The window's own things around the picture: icon, fullscreen at start, whole-multiple scaling
// and the pointer.
#pragma once
#include <SDL.h>
#include "platform/port_settings.h"

// Icon from ../data/icons/cabrolix_64.png when it is there, fullscreen and integer scaling as the
// settings and the command line asked.
void setUpWindow(SDL_Window* window, const LaunchOptions& options);
// Whether the picture is scaled by whole multiples only (then 320x200 keeps square pixels).
bool integerScaling();
// The pointer is hidden over the window in the graphics modes while the window has the keyboard,
// and shown in text mode and once another window has it.
void updatePointer(bool graphicsMode, bool focused);
// Reads a PNG as an RGBA surface; nullptr when there is no such regular file, it is not a PNG, or
// it is larger than the largest icon (256x256).
SDL_Surface* loadPngSurface(const char* path);
