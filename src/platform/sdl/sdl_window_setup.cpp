#include "platform/sdl/sdl_window_setup.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/devices/regular_file.h"

namespace {

constexpr const char* kIconFile = "../data/icons/cabrolix_64.png";
// The largest icon the build paints (CABROLIX_ICON_SIZES in tools/): a PNG says its own size
// in its first bytes, and one that claims more is not believed, nor read into memory.
constexpr png_uint_32 kLargestIconSide = 256;

bool integerScale = false;

} // namespace

SDL_Surface* loadPngSurface(const char* path) {
    // Opened without waiting, and only as a regular file (a pipe in its place would hang the start).
    int error = 0;
    std::FILE* file = openRegularStream(path, error);
    if (file == nullptr) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file) == 0) {
        std::fclose(file);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > kLargestIconSide || image.height > kLargestIconSide) {
        png_image_free(&image);
        std::fclose(file);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    if (!read) png_image_free(&image);
    std::fclose(file);
    if (!read) return nullptr;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < height; ++y) {
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) +
                       static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                   pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                   static_cast<size_t>(width) * 4);
    }
    return surface;
}

void setUpWindow(SDL_Window* window, const LaunchOptions& options) {
    // Without the icon (a build that has not made it) the window simply has the desktop's.
    if (SDL_Surface* icon = loadPngSurface(kIconFile)) {
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    integerScale = options.integerScale;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
        SDL_RenderSetIntegerScale(renderer, integerScale ? SDL_TRUE : SDL_FALSE);
    // One whole multiple of the largest picture must always fit, or it would be cut off.
    if (integerScale) SDL_SetWindowMinimumSize(window, 640, 480);
    if (options.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool integerScaling() { return integerScale; }

void updatePointer(bool graphicsMode, bool focused) {
    SDL_ShowCursor(graphicsMode && focused ? SDL_DISABLE : SDL_ENABLE);
}
