// Pickup spots and trips: the drive set-up, loading and unloading, stars and the message line.
#include "trips/trips.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "core/numeric.h"
#include "core/random_table.h"
#include "trips/dialogue.h"

namespace {

// A point with a free 9 x 9 area around it; after 21 failed tries the last one is used anyway.
void freePoint(const CityMap& city, GeneralRandom& general, Pose& point) {
    int32_t x = 0, y = 0;
    for (int32_t attempt = 0; attempt < 21; ++attempt) {
        x = floorToInt(generalRandom(general) * 1024);
        y = floorToInt(generalRandom(general) * 1024);
        // Keeps the whole 9 x 9 area on the map: from 4 to 1019 the neighbours reach from 0 to
        // 1023. A rejected point still uses up one of the 21 tries.
        if (x < 4 || x > 1019 || y < 4 || y > 1019) continue;
        bool blocked = false;
        for (int32_t j = -4; j <= 4 && !blocked; ++j) {
            for (int32_t i = -4; i <= 4 && !blocked; ++i)
                blocked = blockedAtPoint(city, static_cast<float>(x + i), static_cast<float>(y + j));
        }
        if (!blocked) break;
    }
    point.x = static_cast<float>(x);
    point.y = static_cast<float>(y);
}

void setupSpot(PickupSpot& spot, const CityMap& city, RandomTable& table, GeneralRandom& general) {
    // A draw of 0.37 gives type 4. The type is drawn once, outside the loop, so a retry for a
    // better fare changes the points and lines but not the kind of passenger.
    int32_t type = floorToInt(next(table) * 10.0f) + 1;
    do {
        freePoint(city, general, spot.pickupPoint);
        freePoint(city, general, spot.destination);
        spot.done = 0;
        // Needs both points, so it follows freePoint; every retry composes new lines and uses up
        // further draws.
        composeLines(spot, type, table, general);
        spot.fare = fareBetween(spot.pickupPoint.x, spot.pickupPoint.y, spot.destination.x, spot.destination.y);
    } while (spot.fare < 40);
}

// A ring two cells thick around a 5 x 5 hole, open in the middle of each side.
void markSquare(CityMap& city, float px, float py) {
    for (int32_t i = -4; i <= 4; ++i) {
        for (int32_t j = -4; j <= 4; ++j) {
            // The larger offset is the cell's distance from the centre in square rings. Rings 0 to
            // 2 form the hole and 3 and 4 are marked, less the middle row and column, which leaves
            // 48 of the 81 cells.
            int32_t ring = std::max(std::abs(i), std::abs(j));
            if (ring < 3 || i == 0 || j == 0) continue;
            int32_t x = roundHalfEven(static_cast<double>(px) + i);
            int32_t y = roundHalfEven(static_cast<double>(py) + j);
            // A point close to the map's edge has part of its square outside; those cells are
            // skipped and the rest are still marked.
            if (!insideCity(x, y)) continue;
            setFlag(mapCell(city, x, y), cellPickup, true);
        }
    }
}

} // namespace

int64_t fareBetween(float x1, float y1, float x2, float y2) {
    double dx = static_cast<double>(x2) - x1;
    double dy = static_cast<double>(y2) - y1;
    return floorToInt64(0.15 * std::sqrt(dx * dx + dy * dy));
}

void setupPickups(SessionState& state, const CityMap& city, RandomTable& table, GeneralRandom& general) {
    state.currentTrip = 0;
    state.nearestPickup = 0;
    for (PickupSpot& spot : state.pickups) setupSpot(spot, city, table, general);
}

// The mark is a plain flag on a cell and does not say whose square it is. Clearing all and
// redrawing the open spots removes one square without damaging another that overlaps it.
void markPickupSquares(SessionState& state, CityMap& city) {
    clearPickupMarks(city);
    for (const PickupSpot& spot : state.pickups) {
        if (!spot.done) markSquare(city, spot.pickupPoint.x, spot.pickupPoint.y);
    }
}

void pickUp(SessionState& state, CityMap& city, RandomTable& table, int32_t spotNumber) {
    if (spotNumber < 1 || spotNumber > 8) return;
    PickupSpot& spot = state.pickups[static_cast<size_t>(spotNumber - 1)];
    if (spot.done) return;
    state.currentTrip = spotNumber;
    // The fare sits on the meter during the trip; updateDriveClock starts moving it to the score
    // once currentTrip is back to 0.
    state.meter = static_cast<int32_t>(spot.fare);
    state.car.gpsHome = 0;
    state.smoothedSpeed = 0.65f;
    state.tripStars = 5;
    // -1 means no liked speed and makes comfortCheck return at once. For a passenger, a draw of
    // 0.5 gives 0.55, within a range that starts at 0.3 and ends near 0.8. A courier trip takes
    // nothing from the table here.
    state.preferredSpeed = spot.courier ? -1.0f : next(table) * 0.5f + 0.3f;
    clearPickupMarks(city);
    markSquare(city, spot.destination.x, spot.destination.y);
    showMessage(state, spot.greeting.view());
    state.ratingShowTime = 0;
    // Whole-number division: a fare of 47 adds 9 seconds. Any excess over 60 is carried into
    // minutes by updateDriveClock.
    if (state.mode == 1) state.clockSeconds += static_cast<float>(state.meter / 5);
}

void dropOff(SessionState& state, CityMap& city, int32_t spotNumber) {
    if (state.currentTrip < 1 || state.currentTrip > 8 || spotNumber < 1 || spotNumber > 8) return;
    // Must be set before markPickupSquares runs, or the finished spot would get its square back.
    state.pickups[static_cast<size_t>(state.currentTrip - 1)].done = -1;
    state.currentTrip = 0;
    state.nearestPickup = 0;
    state.totalTrips += 1;
    // Collisions and complaints can push the stars below zero; clamping here keeps a bad trip from
    // lowering totalStars or taking time off the clock below.
    if (state.tripStars < 0) state.tripStars = 0;
    state.totalStars += state.tripStars;
    markPickupSquares(state, city);
    showMessage(state, state.pickups[static_cast<size_t>(spotNumber - 1)].goodbye.view());
    state.ratingShowTime = 450;
    // Four stars left are worth 20 seconds.
    if (state.mode == 1) state.clockSeconds += static_cast<float>(5 * state.tripStars);
}

void showMessage(SessionState& state, std::string_view text) {
    state.message = text;
    state.messageTime = 300;
}

void passengerCollision(SessionState& state, CityMap& city) {
    if (state.currentTrip < 1 || state.currentTrip > 8) return;
    PickupSpot& spot = state.pickups[static_cast<size_t>(state.currentTrip - 1)];
    showMessage(state, spot.collisionLine.view());
    if (spot.courier) {
        // A broken parcel ends the trip unpaid: no trip and no stars are counted.
        spot.done = -1;
        state.tripStars = 0;
        // Emptied along with the trip number, because updateDriveClock would otherwise pay out the
        // remaining meter as soon as no trip is aboard.
        state.meter = 0;
        state.currentTrip = 0;
        markPickupSquares(state, city);
    } else {
        state.tripStars -= 1;
    }
}

void comfortCheck(SessionState& state, int32_t m) {
    if (state.currentTrip < 1 || state.currentTrip > 8 || state.preferredSpeed == -1.0f) return;
    // At least 600 steps since the last message: a passenger does not nag in every breath.
    if (state.messageTime > -300) return;
    const PickupSpot& spot = state.pickups[static_cast<size_t>(state.currentTrip - 1)];
    // Values from -3 to 3 are tolerated and leave the stars and the message alone. A complaint
    // goes through showMessage, which sets messageTime back to 300 and so starts the waiting time
    // over.
    if (m < -3) {
        showMessage(state, spot.tooSlowLine.view());
        state.tripStars -= 1;
    } else if (m > 3) {
        showMessage(state, spot.tooFastLine.view());
        state.tripStars -= 1;
    }
}
