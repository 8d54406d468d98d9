// A drive in an open city with two spots placed by hand, the clock stepping 1.0 per frame.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "trips/trips.h"

class TripTest : public ::testing::Test, public TestGame {
protected:
    // The game is fresh for every test, but the cases of a table call this again to start over,
    // so the records the trips read or write go back to their start values here.
    void SetUp() override {
        session = SessionState{};
        cab = Pose{};
        settings = Settings{};
        sound = SoundState{};
        fpsReset(fps);
        fps.scale = 1.0;
        buildAngleTables(angles);
        seed(randomTable, general, 1234.0);
        for (uint32_t& cell : city.cells) cell = cellOpen | 3;
        session.mode = 1;
        session.running = -1;
        session.clockMinutes = 2;
        session.clockSeconds = 0;
        session.messageTime = -1000;
        placeSpot(1, 100, 100, 300, 100, 50, 1);
        placeSpot(2, 600, 600, 900, 600, 45, 10);
        for (int i = 3; i <= 8; ++i) session.pickups[i - 1].done = -1;
        markPickupSquares(session, city);
    }

    void placeSpot(int number, float px, float py, float dx, float dy, int64_t fare, int type) {
        PickupSpot& spot = session.pickups[number - 1];
        spot = PickupSpot{};
        spot.pickupPoint.x = px;
        spot.pickupPoint.y = py;
        spot.destination.x = dx;
        spot.destination.y = dy;
        spot.fare = fare;
        spot.passengerType = type;
        spot.courier = type == 10 ? -1 : 0;
        spot.greeting = "hello " + std::to_string(number);
        spot.goodbye = "bye " + std::to_string(number);
        spot.collisionLine = "ouch " + std::to_string(number);
        spot.tooSlowLine = "slow " + std::to_string(number);
        spot.tooFastLine = "fast " + std::to_string(number);
    }

    // n frames of the drive clock at the frame scale.
    void frames(int n) {
        for (int i = 0; i < n; ++i) updateDriveClock(session, fpsScale(fps));
    }

    // The trip rules on this test's records.
    void pickUp(int32_t spot) { ::pickUp(session, city, randomTable, spot); }
    void dropOff(int32_t spot) { ::dropOff(session, city, spot); }
    void passengerCollision() { ::passengerCollision(session, city); }

    bool pickupFlag(int x, int y) const { return (mapCell(city, x, y) & cellPickup) != 0; }
};
