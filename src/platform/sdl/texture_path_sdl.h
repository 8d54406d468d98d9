// The SDL objects behind a TexturePath, for the rest of the SDL backend.
#pragma once
#include <SDL.h>
#include "platform/sdl/texture_path.h"
#include "platform/sdl/texture_path_x11.h"

SDL_Window* texturePathWindow(TexturePath& path);
// The X server's shared-memory way onto the window; nullptr where it is not open.
X11Present* texturePathX11(TexturePath& path);
