/*
 * Copies a window's picture into plain 0xRRGGBB arrays and changes the window from outside,
 * starting from the SDL window or the X11Present that the TexturePath hands out. One readback
 * takes SDL's own window surface, the other asks the X server for what it holds. Both give a 0 by
 * 0 result with no pixels when a step before the copying fails, so a caller can test the size
 * alone. Nothing is kept here between calls.
 */
#include "platform/sdl/virtual/virtual_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "platform/sdl/texture_path_sdl.h"

WindowPixels readWindowPixels(TexturePath& path) {
    WindowPixels result;
    // This surface belongs to the window and is not freed here; only the converted copy below is
    // ours to free.
    SDL_Surface* surface = SDL_GetWindowSurface(texturePathWindow(path));
    if (surface == nullptr) return result;
    SDL_Surface* plain = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    if (plain == nullptr) return result;
    result.width = plain->w;
    result.height = plain->h;
    result.rgb.resize(static_cast<size_t>(plain->w) * static_cast<size_t>(plain->h));
    for (int32_t y = 0; y < plain->h; ++y) {
        // The pitch counts bytes and may exceed the width times 4, while rgb has no gaps. At width
        // 100 and pitch 400, pixel (5, 2) is read from byte 820 and stored at index 205.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain->pixels) + y * plain->pitch);
        for (int32_t x = 0; x < plain->w; ++x) {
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

WindowPixels readDisplayedPixels(TexturePath& path) {
    WindowPixels result;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(texturePathWindow(path), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return result;
    // Our own puts travel on a connection of their own: they must have landed before SDL's
    // connection reads the window back.
    if (X11Present* x11 = texturePathX11(path)) settleX11Present(*x11);
    Display* display = info.info.x11.display;
    const Window window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return result;
    XImage* image = XGetImage(display,
                              window,
                              0,
                              0,
                              static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height),
                              AllPlanes,
                              ZPixmap);
    if (image == nullptr) return result;
    result.width = attributes.width;
    result.height = attributes.height;
    result.rgb.resize(static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
    for (int32_t y = 0; y < result.height; ++y) {
        uint32_t* row = result.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(result.width);
        // Whole rows can be copied only when the server's layout already matches ours; other
        // depths or masks go through XGetPixel one pixel at a time.
        if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000u && image->blue_mask == 0xFFu) {
            std::memcpy(row,
                        image->data + static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line),
                        static_cast<size_t>(result.width) * 4);
            // The top byte carries no colour and may hold anything: 0xFF102030 becomes 0x102030.
            for (int32_t x = 0; x < result.width; ++x) row[x] &= 0xFFFFFFu;
        } else {
            for (int32_t x = 0; x < result.width; ++x) row[x] = static_cast<uint32_t>(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return result;
}

void showWindow(TexturePath& path, bool shown) {
    if (shown) {
        SDL_ShowWindow(texturePathWindow(path));
    } else {
        SDL_HideWindow(texturePathWindow(path));
    }
}

void setIntegerScaling(TexturePath& path, bool on) {
    // Without a renderer on the window the call changes nothing.
    if (SDL_Renderer* renderer = SDL_GetRenderer(texturePathWindow(path)))
        SDL_RenderSetIntegerScale(renderer, on ? SDL_TRUE : SDL_FALSE);
}

bool loseNextPresentCompletion(TexturePath& path) {
    X11Present* x11 = texturePathX11(path);
    // The connection may exist while presents go another way, so both are checked before the loss
    // is armed.
    if (x11 == nullptr || !texturePathPresentsThroughX11(path)) return false;
    loseNextX11Completion(*x11);
    return true;
}
