// The way a frame reaches the desktop: the 8-bit page through the hardware palette into one
// streaming XRGB texture, scaled with letterboxing and nearest-neighbour; on SDL's software
// renderer the page is drawn that way straight into the window's surface. Kept apart from the
// rest of the SDL backend (and free of SDL in its header) so the benchmark can drive it.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

struct TexturePath;

// A window (hidden unless visible) with its renderer, paced to the display when vsync is set;
// nullptr when SDL's video cannot start.
TexturePath* openTexturePath(const char* title, int32_t width, int32_t height, bool visible, bool vsync);
void closeTexturePath(TexturePath* path);
// Shows the page through the palette at the given display aspect (e.g. 320x240 for 320x200).
void presentPage(TexturePath& path, const Image& page, const std::array<uint8_t, 768>& palette, int32_t aspectWidth,
                 int32_t aspectHeight);
// Shows the page as presentPage does unless the window already shows this very page, palette
// and aspect; true when it presented.
bool presentPageIfChanged(TexturePath& path, const Image& page, const std::array<uint8_t, 768>& palette,
                          int32_t aspectWidth, int32_t aspectHeight);
// The window's picture is no longer known (exposed, resized, another mode): the next
// presentPageIfChanged shows its page whatever it holds.
void forgetShownPage(TexturePath& path);
// Whether pages may be drawn straight into the window's surface where SDL's software renderer
// is in use (on unless turned off; tests and benchmarks compare the two ways).
void setWindowSurfaceDrawing(TexturePath& path, bool allowed);
// Whether those pages go through the X server's shared memory, where SDL's window is an X11 one
// that allows it, rather than SDL's window surface (on unless turned off; tests and benchmarks
// compare the two ways).
void setX11Presenting(TexturePath& path, bool allowed);
// Whether pages go through the X server's shared memory: the way is open, allowed and working.
bool texturePathPresentsThroughX11(TexturePath& path);
// Shows the 80x25 text console.
void presentConsole(TexturePath& path);
// SDL's name for the renderer in use ("opengl", "software", ...).
const char* texturePathRendererName(TexturePath& path);
// Whether presenting waits for the display's refresh by itself.
bool texturePathPacedByDisplay(TexturePath& path);
// The display's refresh rate in Hz (60 when the display does not say).
int32_t texturePathRefreshRate(TexturePath& path);
