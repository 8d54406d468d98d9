// Over the view: the passenger's portrait and bubble, the finished-trip banner, the guidance
// arrow with its label and distance, and the comfort gauge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "hud/dashboard.h"
#include "render/game_context.h"
#include "core/numeric.h"
#include "trips/trips.h"
#include "ui/text.h"

namespace {

constexpr double quarterTurn = 1.5707950592041016;

// The test also keeps a negative count from turning into a huge size_t length.
std::string starsText(int32_t stars) {
    return stars > 0 ? std::string(static_cast<size_t>(stars), '$') : std::string();
}

std::string_view ratingWord(int32_t stars) {
    switch (stars) {
    case 5: return "great";
    case 4: return "good";
    case 3: return "ok";
    case 2: return "poor";
    case 1: return "bad";
    default: return "fail";
    }
}

// currentTrip counts from 1 and the caller has checked it against 1 to 8; a passenger type outside
// 1 to 10 has no picture and draws nothing.
void portrait(const SessionState& state, const HudScene& scene) {
    const PickupSpot& spot = state.pickups[static_cast<size_t>(state.currentTrip - 1)];
    if (spot.passengerType < 1 || spot.passengerType > 10) return;
    const Image* image = scene.art.portraits[static_cast<size_t>(spot.passengerType - 1)];
    if (image == nullptr) return;
    Image& target = scene.target;
    if (target.width < 640) putHalfSize(target, *image, target.width - 32, 3);
    else putImage(target, *image, target.width - 64, 6, PutMode::Transparent);
    // The same conditions bring up the speech bubble in drawTripOverlays, so this second portrait
    // and the stars accompany the message.
    if (state.messageTime > 0 && state.running && !state.pauseRequested) {
        putImage(target, *image, 0, target.height - 64, PutMode::Transparent);
        drawText(scene.font, target, -1, roundHalfEven(target.height / 2.0 - 30), starsText(state.tripStars), 2);
    }
}

void banner(const SessionState& state, const HudScene& scene) {
    Image& target = scene.target;
    int32_t y = roundHalfEven(0.1 * target.height);
    drawText(scene.font, target, -1, y + 20, starsText(state.tripStars), 2);
    // Mode 1 shows five seconds per star, so 4 stars read "+20 sec"; other modes show the rating
    // word.
    if (state.mode == 1) drawText(scene.font, target, -1, y, "+" + std::to_string(5 * state.tripStars) + " sec", 2);
    else drawText(scene.font, target, -1, y, ratingWord(state.tripStars), 2);
}

// Drawing has a side effect: comfortCheck gets the speed difference in rounded tenths, so this
// call happens only on frames that reach the gauge.
void comfortGauge(SessionState& state, const HudScene& scene, int32_t cx) {
    Image& target = scene.target;
    int32_t y = 2 * roundHalfEven(target.height / 14.0) + 4;
    float difference = state.smoothedSpeed - state.preferredSpeed;
    // A difference of 0.65 makes the bar 18 pixels long; 0.325 gives 9 pixels to the right of cx
    // and m = 3.
    double g = difference / 0.65;
    int32_t m = roundHalfEven(difference * 10.0f);
    comfortCheck(state, m);
    double barEnd = cx + 18 * g;
    // The bar grows left for a negative difference, hence the min and max. Its colour follows the
    // rounded m, so -0.04 still counts as 0 and takes colour 10.
    drawFilledBox(target, std::min<double>(cx, barEnd), y, std::max<double>(cx, barEnd), y + 6, m < 0 ? 9 : 10);
    if (scene.art.gaugeFrame != nullptr) putImage(target, *scene.art.gaugeFrame, cx - 20, y - 7, PutMode::Transparent);
    // A small triangle widening downwards, 1, 3 and 5 pixels, marks the zero point; colour 2
    // outlines it, with its apex at y + 4 and its base at y + 8.
    for (int32_t k = 0; k <= 2; ++k) {
        drawLine(target, cx - k, y + 5 + k, cx + k, y + 5 + k, 1);
        setPixel(target, cx - k - 1, y + 5 + k, 2);
        setPixel(target, cx + k + 1, y + 5 + k, 2);
    }
    setPixel(target, cx, y + 4, 2);
    drawLine(target, cx - 3, y + 8, cx + 3, y + 8, 2);
}

void guidanceArrow(SessionState& state, const HudScene& scene) {
    GuidanceTarget goal = guidanceTarget(state, scene.city);
    if (!goal.shown) return;
    Image& target = scene.target;
    const Pose& cab = scene.cab;
    int32_t cx = roundHalfEven(target.width / 2.0);
    int32_t cy = roundHalfEven(target.height / 14.0);
    int32_t r = roundHalfEven(target.height / 14.0);
    double dx = static_cast<double>(goal.x) - cab.x;
    double dy = static_cast<double>(goal.y) - cab.y;
    // The bearing relative to the cab's heading, turned so that a target dead ahead gives about
    // -90 degrees. pointY subtracts the sine, so that tip falls below cy: at height 200, r is 14
    // and the tip lies 7 pixels down, the vertical radius being halved to flatten the arrow.
    double a = std::atan2(dy, dx) - headingRadians(cab) - quarterTurn;
    auto pointX = [&](double angle) { return cx + r * std::cos(angle); };
    auto pointY = [&](double angle) { return cy - 0.5 * r * std::sin(angle); };
    double tipX = pointX(a), tipY = pointY(a);
    // Green when the target lies ahead (the tip points down the screen), red behind.
    uint8_t colour = tipY > cy ? 10 : 9;
    // The back corners lie 2 radians, about 115 degrees, to either side of the tip; joining them
    // to the centre instead of to each other notches the tail.
    drawLine(target, cx, cy, pointX(a - 2), pointY(a - 2), colour);
    drawLine(target, cx, cy, pointX(a + 2), pointY(a + 2), colour);
    drawLine(target, tipX, tipY, pointX(a - 2), pointY(a - 2), colour);
    drawLine(target, tipX, tipY, pointX(a + 2), pointY(a + 2), colour);

    if (!scene.showGameStats) {
        drawText(scene.font, target, 1, 1, goal.label, 3);
        drawText(scene.font, target, 1, 11, distanceText(std::sqrt(dx * dx + dy * dy)), 3);
    }
    // A preferred speed of -1 or less means no gauge, and so no comfortCheck from here.
    if (state.currentTrip > 0 && state.preferredSpeed > -1.0f) comfortGauge(state, scene, cx);
}

} // namespace

// Exactly 500 still reads "500m". Beyond that the number is cut to three characters, not rounded:
// 1290 becomes "1.29" and then "1.2km".
std::string distanceText(double cells) {
    if (cells > 500) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", cells / 1000.0);
        return std::string(text).substr(0, 3) + "km";
    }
    return std::to_string(floorToInt64(cells)) + "m";
}

void drawTripOverlays(SessionState& state, const HudScene& scene) {
    Image& target = scene.target;
    if (target.pixels == nullptr) return;
    // Drawn ahead of the pause test, so the corner portrait stays up while the game is paused. The
    // range test also guards the index into pickups.
    if (state.currentTrip >= 1 && state.currentTrip <= 8) portrait(state, scene);
    if (!state.running || state.pauseRequested) return;
    if (state.messageTime > 0)
        drawSpeechBubble(scene.font, target, state.message.view(), -1, roundHalfEven(target.height / 2.0));
    // While the rating shows, the banner takes the place of the arrow and the gauge; a speech
    // bubble can still appear with it.
    if (state.ratingShowTime > 0) {
        banner(state, scene);
        return;
    }
    if (state.currentTrip > 0 || state.nearestPickup > 0 || state.car.gpsHome) guidanceArrow(state, scene);
}
