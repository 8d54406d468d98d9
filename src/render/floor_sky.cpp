// The flat-coloured ground below the walls and the sky panorama above them.
#include "render/floor_sky.h"

#include <array>
#include "render/game_context.h"
#include "render/screen.h"
#include "render/view_cells.h"
#include "shell/numeric.h"
#include "shell/random_table.h"
#include "shell/settings.h"

uint8_t pickupFlashColour(const SessionState& state)
{
    return static_cast<uint8_t>((state.frameCounter % 2) * 8 + 1);
}

void drawSky(const Camera& cam, const Pose& viewPose)
{
    const int32_t width = screen.width;
    const int32_t step = settings.lowDetail != 0 ? 2 : 1;
    if (session.lightning != 0) {
        const int32_t last = roundHalfEven(cam.viewTop + screen.height / 2.0);
        for (int32_t r = cam.viewTop; r <= last; ++r) {
            uint8_t* row = screen.pixels + static_cast<std::ptrdiff_t>(r) * screen.pitch;
            for (int32_t x = 0; x <= width - 1; x += step) row[x] = 20;
        }
        return;
    }
    const Image* panorama = gameContext.skyPanorama;
    if (panorama == nullptr || panorama->pixels == nullptr) return;

    // 640 pixels of panorama per 60 degrees of turn.
    int32_t offset = roundHalfEven(viewPose.angle / 1200.0 * 1280.0) % 640;
    int32_t rows = 240;
    int32_t sourceStep = 1;
    int32_t rowSkip = 0;
    if (width == 320) {
        // Half resolution both ways: every second column and every second row.
        offset = roundHalfEven(offset / 2.0);
        rows = 93;
        sourceStep = 2;
        rowSkip = panorama->pitch;
    }
    const bool day = settings.daytime != 0;
    const uint8_t* source = panorama->pixels + static_cast<std::ptrdiff_t>(offset) * sourceStep;
    // The source runs on from row to row, so a row's overrun past column 639 comes from the next image row.
    const uint8_t* sourceEnd = panorama->pixels + static_cast<std::ptrdiff_t>(panorama->pitch) * panorama->height;
    for (int32_t r = cam.viewTop; r <= cam.viewTop + rows - 2; ++r) {
        uint8_t* destination = screen.pixels + static_cast<std::ptrdiff_t>(r) * screen.pitch;
        for (int32_t x = 0; x <= width - 1; x += step) {
            if (source >= sourceEnd) return;
            const uint8_t byte = *source;
            destination[x] = day ? recolour(gameContext, byte, 2) : byte;
            source += step * sourceStep;
        }
        source += rowSkip;
    }
}

void drawFloorColumn(Ray& ray, const Pose& viewPose, CityMap& city, const Camera& cam, int32_t x, int32_t firstRow)
{
    const int32_t plane = settings.daytime != 0 ? 2 : 1;
    const float endX = ray.x - 0.5f;
    const float endY = ray.y - 0.5f;
    const float viewerX = viewPose.x - 0.5f;
    const float viewerY = viewPose.y - 0.5f;
    const float dx = endX - viewerX;
    const float dy = endY - viewerY;
    if (ray.z < 1.0f) ray.z = 1.0f;
    const float q = 1.0f / ray.z;
    const uint8_t flash = pickupFlashColour(session);
    const uint8_t* mask = coverMask.data() + static_cast<std::ptrdiff_t>(x) * screen.height;
    for (int32_t r = firstRow; r <= cam.viewBottom; ++r) {
        if (mask[r] != 0) continue;
        const float t = q * rowFloorDistance[static_cast<std::size_t>(r)];
        const int32_t cx = roundHalfEven(t * dx + viewerX);
        const int32_t cy = roundHalfEven(t * dy + viewerY);
        const uint32_t cell = *viewCell(city, cx, cy);
        const int32_t colour = isPickup(cell) != 0 ? flash : groundColour(cell) + coin(randomTable, cx, cy);
        screen.pixels[static_cast<std::ptrdiff_t>(r) * screen.pitch + x] =
            shadeLevels(gameContext, plane, colour)[rowLevel[static_cast<std::size_t>(r)]];
    }
}
