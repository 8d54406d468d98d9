// Direct pixel writes of the HUD and the half-size put of the compact dashboard.
#include "hud/dashboard.h"
#include "render/screen.h"

void putHalfSize(const Image& image, int32_t x, int32_t y) {
    Image* target = backBuffer();
    if (target == nullptr || image.pixels == nullptr) return;
    for (int32_t j = 0; j < image.height / 2; ++j) {
        int32_t row = y + j;
        // Callers stay inside at the left and top; the guard only keeps a stray caller in the buffer.
        if (row < 0) continue;
        if (row >= target->height) break;
        const uint8_t* source = image.pixels + static_cast<size_t>(2 * j) * image.pitch;
        uint8_t* destination = target->pixels + static_cast<size_t>(row) * target->pitch;
        for (int32_t i = 0; i < image.width / 2; ++i) {
            int32_t column = x + i;
            if (column < 0) continue;
            if (column >= target->width) break;
            uint8_t colour = source[2 * i];
            if (colour != 0) destination[column] = colour;
        }
    }
}

void writePixel(int32_t x, int32_t y, uint8_t colour) {
    Image* target = backBuffer();
    // Every caller stays inside the screen; the test keeps a wild value from reaching past the buffer.
    if (target == nullptr || x < 0 || y < 0 || x >= target->width || y >= target->height) return;
    target->pixels[static_cast<size_t>(y) * target->pitch + static_cast<size_t>(x)] = colour;
}
