#include "platform/sdl/texture_path.h"

#include <SDL.h>

#include "platform/devices/pixel_convert.h"
#include "platform/sdl/texture_path_sdl.h"

struct TexturePath {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t aspectWidth = 640;
    int32_t aspectHeight = 400;
    std::array<uint32_t, 256> lookup{};
};

namespace {

bool ensureTexture(TexturePath& path, int32_t width, int32_t height) {
    if (path.texture != nullptr && path.textureWidth == width && path.textureHeight == height) return true;
    if (path.texture != nullptr) SDL_DestroyTexture(path.texture);
    path.texture = SDL_CreateTexture(path.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    path.textureWidth = path.texture != nullptr ? width : 0;
    path.textureHeight = path.texture != nullptr ? height : 0;
    return path.texture != nullptr;
}

void show(TexturePath& path) {
    SDL_RenderSetLogicalSize(path.renderer, path.aspectWidth, path.aspectHeight);
    SDL_SetRenderDrawColor(path.renderer, 0, 0, 0, 255);
    SDL_RenderClear(path.renderer);
    if (path.texture != nullptr) {
        SDL_Rect whole{0, 0, path.aspectWidth, path.aspectHeight};
        SDL_RenderCopy(path.renderer, path.texture, nullptr, &whole);
    }
    SDL_RenderPresent(path.renderer);
}

} // namespace

TexturePath* openTexturePath(const char* title, int32_t width, int32_t height, bool visible, bool vsync) {
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) return nullptr;
    Uint32 rendererFlags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags | SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* path = new TexturePath;
    path->window = window;
    path->renderer = renderer;
    return path;
}

void closeTexturePath(TexturePath* path) {
    if (path == nullptr) return;
    if (path->texture != nullptr) SDL_DestroyTexture(path->texture);
    SDL_DestroyRenderer(path->renderer);
    SDL_DestroyWindow(path->window);
    delete path;
}

void presentPage(TexturePath& path, const Image& page, const std::array<uint8_t, 768>& palette,
                 int32_t aspectWidth, int32_t aspectHeight) {
    if (page.width <= 0 || page.height <= 0 || !ensureTexture(path, page.width, page.height)) return;
    paletteToArgb(palette, path.lookup);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(path.texture, nullptr, &pixels, &pitch) != 0) return;
    pageToArgb(page, path.lookup, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(path.texture);
    path.aspectWidth = aspectWidth;
    path.aspectHeight = aspectHeight;
    show(path);
}

void presentConsole(TexturePath& path) {
    if (!ensureTexture(path, kConsolePixelWidth, kConsolePixelHeight)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(path.texture, nullptr, &pixels, &pitch) != 0) return;
    consoleToArgb(static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(path.texture);
    path.aspectWidth = kConsolePixelWidth;
    path.aspectHeight = kConsolePixelHeight;
    show(path);
}

SDL_Window* texturePathWindow(TexturePath& path) { return path.window; }

bool texturePathPacedByDisplay(TexturePath& path) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(path.renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int32_t texturePathRefreshRate(TexturePath& path) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(path.window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}
