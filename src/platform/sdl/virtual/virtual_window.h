// What the window of a TexturePath holds and ways to change the window as the player or the
// desktop would, for tests of the present path on the dummy video driver and on an X server.
// Free of SDL in this header, so the tests never include it.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/sdl/texture_path.h"

struct WindowPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, row after row
};

// The window's surface as the display is given it (empty when there is none).
WindowPixels readWindowPixels(TexturePath& path);
// Resizes the window as the player would; the events it causes are left in SDL's queue.
void resizeWindow(TexturePath& path, int32_t width, int32_t height);
// The window's pixels as the X server holds them, once every put on its way has landed (empty
// where the window is no X11 one or cannot be read).
WindowPixels readDisplayedPixels(TexturePath& path);
// Hides the window (unmapped, as a minimised one is) or shows it again.
void showWindow(TexturePath& path, bool shown);
// Whole multiples only (SDL's integer scaling), as --integer-scale asks.
void setIntegerScaling(TexturePath& path, bool on);
// The next put through the server's shared memory asks for no word back, as from a server that
// loses it; false where that way is not in use.
bool loseNextPresentCompletion(TexturePath& path);
