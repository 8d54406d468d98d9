/*
 * Copies a window's pixels out for comparison by converting its SDL surface to one fixed format
 * and packing the rows without gaps. Reading and resizing both find the window through
 * texturePathWindow.
 */
#include "platform/sdl/virtual/virtual_window.h"

#include <SDL.h>

#include "platform/sdl/texture_path_sdl.h"

WindowPixels readWindowPixels(TexturePath& path) {
    WindowPixels result;
    SDL_Surface* surface = SDL_GetWindowSurface(texturePathWindow(path));
    if (surface == nullptr) return result;
    SDL_Surface* plain = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    if (plain == nullptr) return result;
    result.width = plain->w;
    result.height = plain->h;
    result.rgb.resize(static_cast<size_t>(plain->w) * static_cast<size_t>(plain->h));
    for (int32_t y = 0; y < plain->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row offset is added
        // before the cast.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain->pixels) + y * plain->pitch);
        for (int32_t x = 0; x < plain->w; ++x) {
            // The format's top byte is unused, so it is masked off.
            result.rgb[static_cast<size_t>(y) * static_cast<size_t>(plain->w) + static_cast<size_t>(x)] =
                row[x] & 0xFFFFFFu;
        }
    }
    SDL_FreeSurface(plain);
    return result;
}

void resizeWindow(TexturePath& path, int32_t width, int32_t height) {
    SDL_SetWindowSize(texturePathWindow(path), width, height);
}
