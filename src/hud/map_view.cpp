// The full-screen map: the ground around the cab in a slanted projection, the cab's arrow and the clock.
#include "hud/map_view.h"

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

// Screen (c, r) shows cell (cx + dx + dy, round(cy + dy - dx / 2)): right is +x and half a cell -y.
void drawGround(CityMap& city, int32_t cx, int32_t cy, int32_t sx, int32_t sy)
{
    const ViewFrame frame = currentViewFrame();
    for (int32_t r = 0; r <= screen.height - 12; ++r) {
        uint8_t* row = screen.pixels + static_cast<std::ptrdiff_t>(r) * screen.pitch;
        const int32_t dy = r - sy;
        for (int32_t c = 0; c < screen.width; ++c) {
            const int32_t dx = c - sx;
            const int32_t x = cx + dx + dy;
            // cy + dy - dx / 2 is a whole or a half number: halves go to the even neighbour.
            const int32_t twice = 2 * (cy + dy) - dx;
            const int32_t y = (twice & 1) == 0 ? twice / 2 : (((twice - 1) / 2) % 2 == 0 ? (twice - 1) / 2 : (twice + 1) / 2);
            uint8_t colour = 2;
            // The border and everything beyond it show as wall.
            if (x > 0 && x < cityCells - 1 && y > 0 && y < cityCells - 1) {
                const uint32_t cell = mapCell(city, x, y);
                if (isPickup(cell) != 0) {
                    colour = frame.pickupColour;
                } else {
                    colour = groundColour(cell);
                    if (colour != 2) colour = static_cast<uint8_t>(colour + frameCoin(frame, x, y));
                }
            }
            row[c] = colour;
        }
    }
}

void drawCabArrow(double sx, double sy)
{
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

void drawMapView(CityMap& city)
{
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
