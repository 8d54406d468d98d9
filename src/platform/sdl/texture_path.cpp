#include "platform/sdl/texture_path.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/devices/pixel_convert.h"
#include "platform/devices/scaled_page.h"
#include "platform/sdl/texture_path_renderer.h"
#include "platform/sdl/texture_path_sdl.h"
#include "platform/sdl/texture_path_x11.h"

namespace {

// Whole cache lines: a copy into a destination that is not 64-byte aligned runs many times slower.
constexpr size_t kShownAlign = 64;

struct AlignedFree {
    void operator()(uint8_t* bytes) const { ::operator delete[](bytes, std::align_val_t{kShownAlign}); }
};

} // namespace

struct TexturePath {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t aspectWidth = 640;
    int32_t aspectHeight = 400;
    std::array<uint32_t, 256> lookup{};
    // The page and palette on the window now, so that presenting the same picture costs nothing.
    bool shownValid = false;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    int32_t shownAspectWidth = 0;
    int32_t shownAspectHeight = 0;
    size_t shownCapacity = 0;
    std::unique_ptr<uint8_t[], AlignedFree> shownPage;
    // The pieces of each row of the shown copy that the last compare found changed.
    std::vector<uint64_t> changedPieces;
    std::array<uint8_t, 768> shownPalette{};
    // SDL's software renderer draws into the window's own surface, which is plain memory.
    bool software = false;
    // Pages may go straight into the window's surface (software renderer only).
    bool surfaceDrawing = true;
    // A page went straight to the window surface, past the texture: the texture is behind.
    bool textureBehind = false;
    // The window surface and its size when a page was last drawn into it.
    const void* drawnSurface = nullptr;
    int32_t drawnSurfaceWidth = 0;
    int32_t drawnSurfaceHeight = 0;
    // On X11 those pages go through the server's shared memory instead of SDL's window surface,
    // whose every update waits for the server; nullptr elsewhere, SDL's surface once it failed.
    X11Present* x11 = nullptr;
    bool x11Allowed = true;
};

namespace {

bool ensureTexture(TexturePath& path, int32_t width, int32_t height) {
    if (path.texture != nullptr && path.textureWidth == width && path.textureHeight == height) return true;
    if (path.texture != nullptr) SDL_DestroyTexture(path.texture);
    path.texture = SDL_CreateTexture(path.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    path.textureWidth = path.texture != nullptr ? width : 0;
    path.textureHeight = path.texture != nullptr ? height : 0;
    return path.texture != nullptr;
}

// Whether the picture, scaled by a whole number, covers the window to its edges: then no bars
// need clearing, as every pixel is drawn again.
bool coversWindow(TexturePath& path) {
    int width = 0;
    int height = 0;
    if (path.texture == nullptr || SDL_GetRendererOutputSize(path.renderer, &width, &height) != 0) return false;
    if (path.aspectWidth <= 0 || path.aspectHeight <= 0) return false;
    return width % path.aspectWidth == 0 && height % path.aspectHeight == 0 &&
           width / path.aspectWidth == height / path.aspectHeight;
}

void show(TexturePath& path) {
    // SDL draws the whole window: a put of ours still on its way must land first, and the next
    // page drawn straight into the window draws all of it.
    if (path.x11 != nullptr) settleX11Present(*path.x11);
    path.drawnSurface = nullptr;
    SDL_RenderSetLogicalSize(path.renderer, path.aspectWidth, path.aspectHeight);
    if (!coversWindow(path)) {
        SDL_SetRenderDrawColor(path.renderer, 0, 0, 0, 255);
        SDL_RenderClear(path.renderer);
    }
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
    SDL_Renderer* renderer = createPresentRenderer(window, vsync);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* path = new TexturePath;
    path->window = window;
    path->renderer = renderer;
    path->software = std::strcmp(texturePathRendererName(*path), "software") == 0;
    if (path->software) path->x11 = openX11Present(window);
    return path;
}

void closeTexturePath(TexturePath* path) {
    if (path == nullptr) return;
    closeX11Present(path->x11);
    if (path->texture != nullptr) SDL_DestroyTexture(path->texture);
    SDL_DestroyRenderer(path->renderer);
    SDL_DestroyWindow(path->window);
    delete path;
}

void presentPage(TexturePath& path, const Image& page, const std::array<uint8_t, 768>& palette, int32_t aspectWidth,
                 int32_t aspectHeight) {
    if (page.width <= 0 || page.height <= 0 || !ensureTexture(path, page.width, page.height)) return;
    paletteToArgb(palette, path.lookup);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(path.texture, nullptr, &pixels, &pitch) != 0) return;
    pageToArgb(page, path.lookup, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(path.texture);
    path.textureBehind = false;
    path.aspectWidth = aspectWidth;
    path.aspectHeight = aspectHeight;
    show(path);
}

namespace {

// Rows [first, last] of the page that differ from the window's; none when first > last.
struct ChangedRows {
    int32_t first = 0;
    int32_t last = -1;
};

// Compares the page with the one on the window and copies what differs, piece by piece, so
// that the copy is written only where the page changed and the window drawn only there.
ChangedRows takeChangedRows(TexturePath& path, const Image& page) {
    const size_t width = static_cast<size_t>(page.width);
    const size_t height = static_cast<size_t>(page.height);
    const size_t bytes = width * height;
    bool sameSize = path.shownValid && path.shownWidth == page.width && path.shownHeight == page.height;
    if (path.shownCapacity < bytes) {
        path.shownPage.reset(static_cast<uint8_t*>(::operator new[](bytes, std::align_val_t{kShownAlign})));
        path.shownCapacity = bytes;
        sameSize = false;
    }
    uint8_t* const shown = path.shownPage.get();
    const uint8_t* const pixels = page.pixels;
    const size_t pitch = static_cast<size_t>(page.pitch);
    path.changedPieces.resize(height);
    if (!sameSize) {
        for (size_t y = 0; y < height; ++y) std::memcpy(shown + y * width, pixels + y * pitch, width);
        std::fill(path.changedPieces.begin(), path.changedPieces.end(), ~uint64_t{0});
        return {0, page.height - 1};
    }
    ChangedRows changed{page.height, -1};
    for (size_t y = 0; y < height; ++y) {
        path.changedPieces[y] = copyChangedPieces(shown + y * width, pixels + y * pitch, page.width);
        if (path.changedPieces[y] != 0) {
            changed.first = std::min(changed.first, static_cast<int32_t>(y));
            changed.last = static_cast<int32_t>(y);
        }
    }
    return changed;
}

// The rows of the shown copy as an image of their own.
Image shownRows(const TexturePath& path, ChangedRows rows) {
    Image part{};
    part.width = path.shownWidth;
    part.height = rows.last - rows.first + 1;
    part.pitch = path.shownWidth;
    part.pixels = path.shownPage.get() + static_cast<size_t>(rows.first) * static_cast<size_t>(path.shownWidth);
    return part;
}

// Converts only rows [first, last] of the shown copy into the texture, which holds the rest from
// before; the locked rows are written whole, so nothing depends on what a lock hands back.
bool updateTextureRows(TexturePath& path, ChangedRows rows) {
    SDL_Rect band{0, rows.first, path.shownWidth, rows.last - rows.first + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(path.texture, &band, &pixels, &pitch) != 0) return false;
    pageToArgb(shownRows(path, rows), path.lookup, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(path.texture);
    return true;
}

// Black outside the picture.
void clearBars(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Placement& place) {
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (y < place.y || y >= place.y + place.height) {
            std::fill(row, row + width, 0xFF000000u);
            continue;
        }
        std::fill(row, row + std::max(place.x, 0), 0xFF000000u);
        std::fill(row + std::min(place.x + place.width, width), row + width, 0xFF000000u);
    }
}

// Window pixels a page is drawn straight into: SDL's window surface or the X11 shared image.
struct DirectTarget {
    uint32_t* pixels = nullptr;
    int32_t pitch = 0; // in pixels
    int32_t width = 0;
    int32_t height = 0;
    // The same while the target holds the last frame drawn: a new size or another target gets
    // the whole frame.
    const void* identity = nullptr;
};

// Where the picture lies in the target; an empty placement when it does not fit.
Placement placeIn(const DirectTarget& target, int32_t aspectWidth, int32_t aspectHeight) {
    const Placement place = letterbox(target.width, target.height, aspectWidth, aspectHeight);
    if (place.width <= 0 || place.height <= 0 || place.x + place.width > target.width ||
        place.y + place.height > target.height) {
        return Placement{};
    }
    return place;
}

// Draws the changed rows (or the whole frame) into the target and hands back the window area
// that must reach the display; empty when no window row changed.
SDL_Rect drawIntoTarget(TexturePath& path, const DirectTarget& target, const Placement& place, ChangedRows rows,
                        bool wholeFrame) {
    // A new target (the window was resized) holds nothing yet: it gets the whole frame.
    const bool newTarget = target.identity != path.drawnSurface || target.width != path.drawnSurfaceWidth ||
                           target.height != path.drawnSurfaceHeight;
    const bool whole = wholeFrame || newTarget;
    if (whole) rows = ChangedRows{0, path.shownHeight - 1};
    if (whole) clearBars(target.pixels, target.pitch, target.width, target.height, place);
    // Between the first and the last changed row, rows and pieces of rows that stayed the same
    // (a still sky, the dashboard around its needles) already stand in the window.
    const RowSpan drawn = scalePageRows(shownRows(path, {0, path.shownHeight - 1}),
                                        path.lookup,
                                        place,
                                        target.pixels,
                                        target.pitch,
                                        rows.first,
                                        rows.last,
                                        whole ? nullptr : path.changedPieces.data());
    path.textureBehind = true;
    path.drawnSurface = target.identity;
    path.drawnSurfaceWidth = target.width;
    path.drawnSurfaceHeight = target.height;
    if (whole) return SDL_Rect{0, 0, target.width, target.height};
    if (drawn.first > drawn.last) return SDL_Rect{0, 0, 0, 0}; // rows no window row shows
    return SDL_Rect{place.x, drawn.first, place.width, drawn.last - drawn.first + 1};
}

// The page through the X server's shared memory; false when that way is not open or has just
// failed (then SDL's surface takes the frame, whole, as it is not the target drawn last).
bool presentThroughX11(TexturePath& path, ChangedRows rows, bool wholeFrame, int32_t aspectWidth,
                       int32_t aspectHeight) {
    if (path.x11 == nullptr || !path.x11Allowed || !x11PresentWorks(*path.x11)) return false;
    // The window's size as SDL knows it, which is the size SDL's own surface would have.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(path.window, &width, &height);
    X11Frame frame;
    if (beginX11Frame(*path.x11, width, height, frame)) {
        DirectTarget target{frame.pixels, frame.pitch, frame.width, frame.height, path.x11};
        const Placement place = placeIn(target, aspectWidth, aspectHeight);
        if (place.width > 0) {
            const SDL_Rect area = drawIntoTarget(path, target, place, rows, wholeFrame);
            if (area.w <= 0 || putX11Frame(*path.x11, area.x, area.y, area.w, area.h)) return true;
        }
    }
    return false;
}

// On the software path the renderer would only convert the page into its texture and stretch
// that into the window's surface; the page's rows are drawn straight into the surface instead,
// scaled and letterboxed exactly as the renderer does it, and only the window rows they cover
// are sent to the display. False when the window cannot be drawn so (another renderer, whole
// multiples only, an unusual surface).
bool presentIntoWindowSurface(TexturePath& path, ChangedRows rows, bool wholeFrame, int32_t aspectWidth,
                              int32_t aspectHeight) {
    if (!path.software || !path.surfaceDrawing || SDL_RenderGetIntegerScale(path.renderer)) return false;
    if (presentThroughX11(path, rows, wholeFrame, aspectWidth, aspectHeight)) return true;
    SDL_Surface* surface = SDL_GetWindowSurface(path.window);
    if (surface == nullptr) return false;
    // The lookup holds 0xFFRRGGBB, which is both of these layouts.
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const DirectTarget target{
        static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h, surface};
    const Placement place = placeIn(target, aspectWidth, aspectHeight);
    SDL_Rect area{0, 0, 0, 0};
    if (place.width > 0) area = drawIntoTarget(path, target, place, rows, wholeFrame);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (place.width <= 0) return false;
    return area.w <= 0 || SDL_UpdateWindowSurfaceRects(path.window, &area, 1) == 0;
}

void rememberShown(TexturePath& path, const std::array<uint8_t, 768>& palette, int32_t aspectWidth,
                   int32_t aspectHeight) {
    path.shownValid = true;
    path.shownAspectWidth = aspectWidth;
    path.shownAspectHeight = aspectHeight;
    path.shownPalette = palette;
}

} // namespace

bool presentPageIfChanged(TexturePath& path, const Image& page, const std::array<uint8_t, 768>& palette,
                          int32_t aspectWidth, int32_t aspectHeight) {
    if (page.width <= 0 || page.height <= 0 || page.pixels == nullptr) return false;
    const bool sameFrame = path.shownValid && path.shownAspectWidth == aspectWidth &&
                           path.shownAspectHeight == aspectHeight && path.shownPalette == palette;
    const ChangedRows rows = takeChangedRows(path, page);
    const bool pageChanged = rows.first <= rows.last;
    if (sameFrame && !pageChanged) return false;
    // The copy holds this page now (takeChangedRows hands back every row of a new size).
    path.shownWidth = page.width;
    path.shownHeight = page.height;
    // Under the same palette and size only the rows that changed are converted (a pulsing menu
    // line, a moving hand); anything else converts the whole page.
    if (!sameFrame) paletteToArgb(palette, path.lookup);
    if (presentIntoWindowSurface(path, rows, !sameFrame, aspectWidth, aspectHeight)) {
        rememberShown(path, palette, aspectWidth, aspectHeight);
        return true;
    }
    const bool sameTexture = sameFrame && !path.textureBehind && path.texture != nullptr &&
                             path.textureWidth == page.width && path.textureHeight == page.height;
    if (sameTexture && updateTextureRows(path, rows)) {
        show(path);
        return true;
    }
    // The texture is filled from the copy just taken: its rows are whole cache lines apart.
    presentPage(path, shownRows(path, {0, page.height - 1}), palette, aspectWidth, aspectHeight);
    rememberShown(path, palette, aspectWidth, aspectHeight);
    return true;
}

void forgetShownPage(TexturePath& path) { path.shownValid = false; }

void setWindowSurfaceDrawing(TexturePath& path, bool allowed) {
    path.surfaceDrawing = allowed;
    path.shownValid = false;
}

void setX11Presenting(TexturePath& path, bool allowed) {
    if (path.x11 != nullptr) settleX11Present(*path.x11);
    path.x11Allowed = allowed;
    path.shownValid = false;
    path.drawnSurface = nullptr;
}

bool texturePathPresentsThroughX11(TexturePath& path) {
    return path.x11 != nullptr && path.x11Allowed && x11PresentWorks(*path.x11);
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
    path.shownValid = false;
    show(path);
}

SDL_Window* texturePathWindow(TexturePath& path) { return path.window; }

X11Present* texturePathX11(TexturePath& path) { return path.x11; }

const char* texturePathRendererName(TexturePath& path) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(path.renderer, &info) != 0 || info.name == nullptr) return "";
    return info.name;
}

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
