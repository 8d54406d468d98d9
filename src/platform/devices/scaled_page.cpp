#include "platform/devices/scaled_page.h"

#include <cmath>
#include <cstring>

Placement letterbox(int32_t windowWidth, int32_t windowHeight, int32_t aspectWidth, int32_t aspectHeight) {
    Placement place{0, 0, windowWidth, windowHeight};
    if (aspectWidth <= 0 || aspectHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return Placement{};
    // Single precision and truncation, as the renderer works it out.
    const float wanted = static_cast<float>(aspectWidth) / static_cast<float>(aspectHeight);
    const float real = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    float scale = 0.0f;
    if (std::fabs(static_cast<double>(wanted - real)) < 0.0001) {
        scale = static_cast<float>(windowWidth) / static_cast<float>(aspectWidth);
    } else if (wanted > real) {
        scale = static_cast<float>(windowWidth) / static_cast<float>(aspectWidth);
        place.height = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(aspectHeight) * scale)));
        place.y = (windowHeight - place.height) / 2;
    } else {
        scale = static_cast<float>(windowHeight) / static_cast<float>(aspectHeight);
        place.width = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(aspectWidth) * scale)));
        place.x = (windowWidth - place.width) / 2;
    }
    // The copy itself covers the aspect's size at that scale.
    place.width = static_cast<int32_t>(static_cast<float>(aspectWidth) * scale);
    place.height = static_cast<int32_t>(static_cast<float>(aspectHeight) * scale);
    return place;
}

RowSpan scalePageRows(const Image& page, const std::array<uint32_t, 256>& lookup, const Placement& place, uint32_t* out,
                      int32_t pitch, int32_t firstRow, int32_t lastRow) {
    RowSpan drawn{0, -1};
    if (page.width <= 0 || page.height <= 0 || place.width <= 0 || place.height <= 0) return drawn;
    // 16.16 steps from the middle of the first source pixel, as the renderer's nearest stretch.
    const uint32_t stepX = (static_cast<uint32_t>(page.width) << 16) / static_cast<uint32_t>(place.width);
    const uint32_t stepY = (static_cast<uint32_t>(page.height) << 16) / static_cast<uint32_t>(place.height);
    const uint32_t* const table = lookup.data();
    const size_t rowBytes = static_cast<size_t>(place.width) * sizeof(uint32_t);
    const uint32_t* previous = nullptr;
    int32_t previousSource = -1;
    uint32_t positionY = stepY / 2;
    for (int32_t y = 0; y < place.height; ++y, positionY += stepY) {
        const int32_t source = static_cast<int32_t>(positionY >> 16);
        if (source < firstRow) continue;
        if (source > lastRow) break;
        uint32_t* row = out + static_cast<std::ptrdiff_t>(place.y + y) * pitch + place.x;
        if (source == previousSource) {
            // Rows repeat whole: the one above is copied.
            std::memcpy(row, previous, rowBytes);
        } else {
            const uint8_t* in = page.pixels + static_cast<std::ptrdiff_t>(source) * page.pitch;
            uint32_t positionX = stepX / 2;
            for (int32_t x = 0; x < place.width; ++x, positionX += stepX) row[x] = table[in[positionX >> 16]];
        }
        previous = row;
        previousSource = source;
        if (drawn.first > drawn.last) drawn.first = place.y + y;
        drawn.last = place.y + y;
    }
    return drawn;
}
