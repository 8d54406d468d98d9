// Sizing of Image storage, shared by createImage and the visible page.
#pragma once
#include <cstdint>
#include "platform/graphics.h"

// Row length rounded up to a multiple of 16 bytes.
constexpr int32_t imagePitch(int32_t width) { return (width + 15) / 16 * 16; }
// Gives the image this size, every pixel colour 0.
void shapeImage(Image& image, int32_t width, int32_t height);
