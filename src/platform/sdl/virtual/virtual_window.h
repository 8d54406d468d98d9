// What the window of a TexturePath holds and a way to resize it, for tests of the present path
// on the dummy video driver. Free of SDL in this header, so the tests never include it.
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
