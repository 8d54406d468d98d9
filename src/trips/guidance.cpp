// The guidance target: the nearest waiting spot, and where the dashboard's arrow points.
#include <cmath>
#include "core/numeric.h"
#include "trips/trips.h"

void updateGuidanceTarget(SessionState& state, const Pose& cab) {
    state.nearestPickup = 0;
    // Larger than any distance inside the 1024 by 1024 city, whose diagonal is about 1448, so the
    // first open spot there is taken. With all spots done, nearestPickup stays 0.
    int32_t best = 10000;
    for (int32_t i = 1; i <= 8; ++i) {
        const PickupSpot& spot = state.pickups[static_cast<size_t>(i - 1)];
        if (spot.done) continue;
        double dx = static_cast<double>(spot.pickupPoint.x) - cab.x;
        double dy = static_cast<double>(spot.pickupPoint.y) - cab.y;
        // Rounding to whole units makes near-equal distances tie: 19.6 and 20.4 both count as 20.
        int32_t d = roundHalfEven(std::sqrt(dx * dx + dy * dy));
        if (d < best) { // on equal distances the lower number keeps it
            state.nearestPickup = i;
            best = d;
        }
    }
}

std::string_view lengthClass(int64_t fare) {
    // The limits are exclusive: a fare of 200 is still "long" and one of 100 still "short".
    if (fare > 200) return "very long";
    if (fare > 100) return "long";
    return "short";
}

GuidanceTarget guidanceTarget(const SessionState& state, const CityMap& city) {
    GuidanceTarget target;
    // The order sets the priority: a passenger's destination beats the garage, and the garage
    // beats the nearest pickup. If none applies, target keeps its default and no arrow is shown.
    if (state.currentTrip >= 1 && state.currentTrip <= 8) {
        const PickupSpot& spot = state.pickups[static_cast<size_t>(state.currentTrip - 1)];
        target = {true, spot.destination.x, spot.destination.y, spot.courier ? "don't crash!" : "drop off"};
    } else if (state.car.gpsHome) {
        target = {true, city.homeX, city.homeY, "garage"};
    } else if (state.nearestPickup >= 1 && state.nearestPickup <= 8) {
        const PickupSpot& spot = state.pickups[static_cast<size_t>(state.nearestPickup - 1)];
        target = {true,
                  spot.pickupPoint.x,
                  spot.pickupPoint.y,
                  std::string(lengthClass(spot.fare)) + (spot.courier ? " courier" : " trip")};
    }
    return target;
}
