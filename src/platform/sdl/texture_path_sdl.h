// The SDL objects behind a TexturePath, for the rest of the SDL backend.
#pragma once
#include <SDL.h>
#include "platform/sdl/texture_path.h"

SDL_Window* texturePathWindow(TexturePath& path);
