// The full-screen map: the ground around the cab in a slanted projection, the cab's arrow and the clock.
#include "hud/map_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "hud/segment_text.h"
#include "platform/graphics.h"
#include "render/floor_sky.h"
#include "render/screen.h"
#include "render/view_frame.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"

namespace {

// The cell row a screen pixel shows: cy + dy - dx / 2 is a whole or a half number, and halves go
// to the even neighbour.
inline int32_t mapRow(int32_t twice) {
    return (twice & 1) == 0 ? twice / 2 : (((twice - 1) / 2) % 2 == 0 ? (twice - 1) / 2 : (twice + 1) / 2);
}

// Screen (c, r) shows cell (cx + dx + dy, round(cy + dy - dx / 2)): right is +x and half a cell -y.
// Every pixel of one screen diagonal (c + r the same) shows a cell of one grid column, and the
// grid lies column by column in memory: drawn diagonal by diagonal, the cells are read in the
// order they lie instead of a 4 KB stride apart at every pixel of a row.
void drawGround(CityMap& city, int32_t cx, int32_t cy, int32_t sx, int32_t sy) {
    const ViewFrame frame = currentViewFrame();
    const int32_t width = screen.width;
    const int32_t lastRow = screen.height - 12;
    if (lastRow < 0 || width <= 0) return;
    uint8_t* const pixels = screen.pixels;
    const std::ptrdiff_t pitch = screen.pitch;
    const uint8_t flash = frame.pickupColour;
    for (int32_t d = 0; d <= width - 1 + lastRow; ++d) {
        const int32_t x = cx - sx - sy + d;
        const int32_t firstR = std::max(0, d - (width - 1));
        const int32_t lastR = std::min(lastRow, d);
        // The border and everything beyond it show as wall.
        const bool column = x > 0 && x < cityCells - 1;
        const uint32_t* cells = column ? &mapCell(city, x, 0) : nullptr;
        for (int32_t r = firstR; r <= lastR; ++r) {
            const int32_t c = d - r;
            const int32_t y = mapRow(2 * (cy + r - sy) - (c - sx));
            uint8_t colour = 2;
            if (column && y > 0 && y < cityCells - 1) {
                const uint32_t cell = cells[y];
                if (isPickup(cell) != 0) {
                    colour = flash;
                } else {
                    colour = groundColour(cell);
                    if (colour != 2) colour = static_cast<uint8_t>(colour + frameCoin(frame, x, y));
                }
            }
            pixels[static_cast<std::ptrdiff_t>(r) * pitch + c] = colour;
        }
    }
}

void drawCabArrow(double sx, double sy) {
    Image& target = *backBuffer();
    // An eighth of a turn more, to match the arrow to the slanted projection.
    const float h = headingRadians(cab) + 0.3926987648010254f;
    const float h1 = h - 1.5707950592041016f;
    const float h2 = h1 + 3.14159f;
    const double tipX = sx + 6.0 * std::cos(h);
    const double tipY = sy + 6.0 * std::sin(h);
    const double q1X = sx + 3.0 * std::cos(h1);
    const double q1Y = sy + 3.0 * std::sin(h1);
    const double q2X = sx + 3.0 * std::cos(h2);
    const double q2Y = sy + 3.0 * std::sin(h2);
    drawLine(target, tipX, tipY, q1X, q1Y, 9);
    drawLine(target, q1X, q1Y, q2X, q2Y, 9);
    drawLine(target, q2X, q2Y, tipX, tipY, 9);
}

} // namespace

void drawMapView(CityMap& city) {
    const int32_t cx = roundHalfEven(cab.x);
    const int32_t cy = roundHalfEven(cab.y);
    const int32_t sx = roundHalfEven(screen.width / 2.0);
    const int32_t sy = roundHalfEven(screen.height / 2.0);
    drawGround(city, cx, cy, sx, sy);
    drawCabArrow(sx, sy);
    drawFilledBox(*backBuffer(), 0, screen.height - 11, screen.width - 1, screen.height - 1, 255);
    const std::string clock = clockText(session);
    drawSegmentText(2, screen.height - 10, clock, 55);
}
