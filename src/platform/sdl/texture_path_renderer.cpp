#include "platform/sdl/texture_path_renderer.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace {

constexpr unsigned glRendererString = 0x1F01; // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

// The GL driver's own name for the renderer's context, or "" when it is not a GL renderer.
const char* glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "";
    if (std::strncmp(info.name, "opengl", 6) != 0) return "";
    // The renderer's context is current right after it was made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "";
    const unsigned char* name = getString(glRendererString);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Whether the machine shows any graphics device a GL driver could draw on: the kernel's DRM
// nodes, or the device files of the one vendor driver that does without them.
bool hostHasGpuDevice() {
    std::error_code failure;
    for (const char* path : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"}) {
        if (std::filesystem::exists(path, failure)) return true;
    }
    return false;
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
    // The window's surface goes straight to the display rather than through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

bool isSoftwareGlRenderer(const char* name) {
    if (name == nullptr) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"}) {
        if (std::strstr(name, cpu) != nullptr) return true;
    }
    return false;
}

SDL_Renderer* createPresentRenderer(SDL_Window* window, bool vsync) {
    Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A GL stack that rasterises on the CPU costs several times what a plain blit into the window
    // does, and its driver holds tens of megabytes once loaded. With no graphics device at all it
    // can be nothing else, so GL is not even started (unless the player named a renderer).
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((named == nullptr || *named == '\0') && !hostHasGpuDevice()) {
        SDL_Renderer* renderer = softwareRenderer(window);
        if (renderer != nullptr) return renderer;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsyncFlag | SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && isSoftwareGlRenderer(glRendererName(renderer))) {
        // A device is there, but this display draws GL on the CPU all the same (a virtual
        // display, a missing driver).
        SDL_DestroyRenderer(renderer);
        renderer = softwareRenderer(window);
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, vsyncFlag);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}
