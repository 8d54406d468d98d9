// The windshield: drops and shards, the wiper blade and the crack of a damaged body.
#include <cmath>
#include <cstdlib>
#include "hud/dashboard.h"
#include "render/game_context.h"
#include "core/numeric.h"

void drawWindshield(const SessionState& state, const HudScene& scene) {
    Image* target = &scene.target;
    const Image& screen = scene.target;
    for (const WindshieldDrop& drop : state.drops) {
        if (!drop.active || drop.dropKind < 1 || drop.dropKind > 5) continue;
        const Image* icon = scene.art.hudIcons[static_cast<size_t>(drop.dropKind - 1)];
        if (icon != nullptr) putImage(*target, *icon, drop.pose.x - 3, drop.pose.y - 3, PutMode::Transparent);
    }

    // The blade is drawn every frame, also while the wipers rest.
    float pivotX = static_cast<float>(screen.width) / 2.0f;
    float pivotY = toSingle(screen.height - 0.7 * state.dashboardHeight);
    int32_t length = roundHalfEven(0.8 * screen.height);
    double endX = pivotX + length * std::cos(state.wiperAngle);
    double endY = pivotY + length * std::sin(state.wiperAngle);
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            drawLine(*target, pivotX + dx, pivotY + dy, endX + dx, endY + dy, 255);
        }
    }

    // The crack climbs from the pivot's row in a zigzag; past the dashboard's height it branches.
    int32_t x0 = roundHalfEven(screen.width / 2.0 - 48);
    int32_t y0 = roundHalfEven(pivotY);
    int32_t n = roundHalfEven(y0 * static_cast<double>(state.car.bodyDamage));
    for (int32_t j = 0; j <= n; ++j) {
        int32_t y = y0 - j;
        double x = std::abs(16 - j % 32) + x0 + 0.25 * j;
        writePixel(*target, roundHalfEven(x), y, 22);
        writePixel(*target, roundHalfEven(x + 1), y, 255);
        if (j > state.dashboardHeight) {
            double branchX = x - (j - state.dashboardHeight);
            writePixel(*target, roundHalfEven(branchX), y, 22);
            writePixel(*target, roundHalfEven(branchX + 1), y, 255);
        }
    }
}
