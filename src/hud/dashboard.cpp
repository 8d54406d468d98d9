// The dashboard panel: needles, seven-segment read-outs, warning lights and the driver's hands.
#include "hud/dashboard.h"
#include <cmath>
#include "render/game_context.h"
#include "core/numeric.h"

namespace {

// The single-precision 0.6 widened to double, as the hands' angle always used it.
constexpr double handTurnFactor = static_cast<double>(0.6f);
// About 54 degrees in radians: how far each hand sits from the top of the wheel when the cab is
// not turning.
constexpr double handSpread = 0.9424770729731335;

// A picture that is not there is simply not drawn.
void putTransparent(Image& target, const Image* image, int32_t x, int32_t y) {
    if (image != nullptr) putImage(target, *image, x, y, PutMode::Transparent);
}

// Angles are radians with y growing downward, so they run clockwise on screen: 3.14 points left,
// 4.71 up, 6.28 right. The tail reaches the other way from the pivot.
void needle(Image& target, double cx, double cy, double a, double radius, double tail, uint8_t colour) {
    drawLine(target,
             cx + radius * std::cos(a),
             cy + radius * std::sin(a),
             cx - tail * std::cos(a),
             cy - tail * std::sin(a),
             colour);
}

// Thick needles: the same line four times, shifted by a pixel right and down.
void thickNeedle(Image& target, double cx, double cy, double a, double radius, double tail, uint8_t colour) {
    constexpr int shifts[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& shift : shifts) needle(target, cx + shift[0], cy + shift[1], a, radius, tail, colour);
}

// Works in tenths, rounded down, and keeps the first and last digit: 0.5 gives "05" and then
// "0.5", 1.25 gives "12" and then "1.2". This holds for a boost from 0 to just below 10, as a
// third digit would be lost.
std::string boostText(float boost) {
    std::string s = padWithZeros(std::to_string(floorToInt(10.0 * boost)), 2);
    return std::string(1, s.front()) + "." + std::string(1, s.back());
}

// Standstill points left and a little down, 130 gives 4.73, almost straight up, and 260 ends at
// 6.61. The sign is dropped, so a negative speed swings the needle the same way.
double speedNeedleAngle(int32_t v) { return 2.84159 + std::abs(v) / 260.0 * 3.7699081; }

// A turn rate of 1 moves a hand by 0.3 radians along the wheel; side is the hand's resting angle.
double handAngle(float turnRate, double side) { return 0.5 * turnRate * handTurnFactor + side; }

// Heights are counted up from the bottom edge, so the instruments stay on the panel whatever the
// height of the target.
void layout640(SessionState& state, const HudScene& scene, int32_t v) {
    Image& target = scene.target;
    const GameContext& art = scene.art;
    const CarState& car = state.car;
    int32_t w = target.width, h = target.height;
    putTransparent(target, art.portraitFrame, w - 80, 0);

    // A cover hides the panel's own picture of a warning light while all is well.
    if (car.engineOn) drawFilledBox(target, 275, h - 32, 288, h - 19, 2);
    // fuelUsed counts what is gone, so the light shows once three quarters are used.
    if (car.fuelUsed < 0.75f) drawFilledBox(target, 289, h - 32, 302, h - 19, 2);
    if (car.engineTemp < 4.0f) drawFilledBox(target, 303, h - 32, 316, h - 19, 2);

    if (car.engineOn) {
        drawSegmentText(target, 589, h - 138, padWithZeros(std::to_string(state.meter), 4), 5);
        drawSegmentText(target, 589, h - 126, padWithZeros(std::to_string(state.score), 4), 5);
        drawSegmentText(target, 23, h - 132, boostText(car.boost), 55);
    }
    // Drawn with the engine off too, unlike the figures above: no boost rests at 2.76 and a boost
    // of 1 reaches 4.96.
    double boostAngle = 2.7645993f + 3.14159f * car.boost * 0.7;
    needle(target, 32, h - 139, boostAngle, 16, 2, 1);
    drawSegmentText(target, 190, h - 26, clockText(state), 55);

    std::string speedText = padWithZeros(std::to_string(v), 3);
    if (!car.engineOn) {
        speedText.clear();
        // v is this function's own copy, so zeroing it drops the needle without touching the top
        // speed, which drawDashboard has already recorded.
        v = 0;
    } else if (car.reverseGear) {
        speedText = " r ";
        v = 0;
    }
    drawSegmentText(target, 284, h - 18, speedText, 55);
    thickNeedle(target, 294, h - 42, speedNeedleAngle(v), 31, 10, 1);
    // Straight up with nothing used, turning right until it lies flat at 1.
    thickNeedle(target, 378, h - 43, 4.712385 + 3.14159 * car.fuelUsed * 0.5, 20, 2, 5);
    // Points left at 0 and straight up at a temperature of 5; the light comes on at 4.
    thickNeedle(target, 205, h - 43, 3.14159 + 3.14159 * car.engineTemp * 0.1, 20, 2, 5);

    const Pose& cab = scene.cab;
    // The hands ride on a circle of radius 210 whose centre lies 96 pixels below the bottom edge.
    // With no turn the left one is at x 125, y h - 27, and the right one mirrors it about x 295.
    double a = handAngle(cab.turnRate, -handSpread);
    int32_t px = roundHalfEven(295 + 210 * std::sin(a));
    int32_t py = roundHalfEven(h + 96 - 210 * std::cos(a));
    putTransparent(target, art.leftHand, px - 62, py - 20);
    if (!scene.handbrakeHeld) {
        a = handAngle(cab.turnRate, handSpread);
        px = roundHalfEven(295 + 210 * std::sin(a));
        py = roundHalfEven(h + 96 - 210 * std::cos(a));
        putTransparent(target, art.rightHand, px - 38, py - 20);
    }
}

void layout320(SessionState& state, const HudScene& scene, int32_t v) {
    Image& target = scene.target;
    const GameContext& art = scene.art;
    const CarState& car = state.car;
    int32_t w = target.width, h = target.height;
    if (art.portraitFrame != nullptr) putHalfSize(target, *art.portraitFrame, w - 40, 0);

    if (car.engineOn) drawFilledBox(target, 138, h - 14, 143, h - 10, 2);
    if (car.fuelUsed < 0.75f) drawFilledBox(target, 144, h - 14, 149, h - 10, 2);
    if (car.engineTemp < 4.0f) drawFilledBox(target, 150, h - 14, 155, h - 10, 2);

    if (car.engineOn) {
        drawSegmentText(target, 280, h - 56, padWithZeros(std::to_string(state.meter), 5), 5);
        drawSegmentText(target, 280, h - 30, padWithZeros(std::to_string(state.score), 5), 5);
        drawSegmentText(target, 8, h - 60, boostText(car.boost), 55);
    }
    drawSegmentText(target, 280, h - 13, clockText(state), 55);

    // The compact needle keeps showing the real speed, also with the engine off or in reverse.
    std::string speedText = padWithZeros(std::to_string(v), 3);
    if (!car.engineOn) speedText = "off";
    else if (car.reverseGear) speedText = " r ";
    drawSegmentText(target, 138, h - 8, speedText, 55);
    needle(target, 147, h - 16, speedNeedleAngle(v), 14, 2, 1);

    // A marker instead of a needle: it slides left from 198 to 180 as the fuel is used.
    int32_t fuelX = roundHalfEven(198 - 18 * static_cast<double>(car.fuelUsed));
    drawLine(target, fuelX, h - 16, fuelX, h - 11, 5);
    // Slides right from 95 when cold to 113 at a temperature of 5.
    int32_t tempX = roundHalfEven(car.engineTemp / 5.0 * 18.0 + 95.0);
    drawLine(target, tempX, h - 16, tempX, h - 11, 5);

    const Pose& cab = scene.cab;
    double a = handAngle(cab.turnRate, -handSpread);
    int32_t px = roundHalfEven(147 + 105 * std::sin(a));
    // The factor 0.83 flattens the hands' arc in height only; without a turn the left hand is at x
    // 62, y h - 9.
    int32_t py = roundHalfEven(h + 42 - 105 * std::cos(a) * 0.83);
    if (art.leftHand != nullptr) putHalfSize(target, *art.leftHand, px - 31, py - 10);
    if (!scene.handbrakeHeld) {
        a = handAngle(cab.turnRate, handSpread);
        px = roundHalfEven(147 + 105 * std::sin(a));
        py = roundHalfEven(h + 42 - 105 * std::cos(a) * 0.83);
        if (art.rightHand != nullptr) putHalfSize(target, *art.rightHand, px - 19, py - 10);
    }
}

} // namespace

// Without pixels nothing happens, and the top speed is not updated either. The order of the calls
// is the order of layers: the panel covers the lower part of the windshield, and the instruments
// go on top of the panel.
void drawDashboard(SessionState& state, const HudScene& scene) {
    Image& target = scene.target;
    if (target.pixels == nullptr) return;
    int32_t v = floorToInt(200.0 * speed(scene.cab));
    if (v > state.topSpeed) state.topSpeed = v;
    drawWindshield(state, scene);
    putTransparent(target, scene.art.dashboardPanel, 0, target.height - state.dashboardHeight);
    // The coordinates are fixed for these two layouts; a width below 640 other than 320 gets the
    // panel and overlays but no instruments.
    if (target.width >= 640) layout640(state, scene, v);
    else if (target.width == 320) layout320(state, scene, v);
    drawTripOverlays(state, scene);
    // The minimap always follows the dashboard, in the drive and on the score screen's last frame.
    drawMinimap(state, scene);
}
