// Screen: the record of the back buffer every frame is drawn into, the game palette and the mode.
#pragma once
#include <array>
#include <cstdint>
#include "platform/graphics.h"

struct Screen {
    Image* backBuffer = nullptr;
    std::array<uint8_t, 256> paletteRed{};
    std::array<uint8_t, 256> paletteGreen{};
    std::array<uint8_t, 256> paletteBlue{};
    int32_t width = 0;  // 320 or 640
    int32_t height = 0; // 200 or 480
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t bytesPerPixel = 1;
    int32_t mode = 0; // 3 = 320x200 VGA, 4 = 640x480
};
