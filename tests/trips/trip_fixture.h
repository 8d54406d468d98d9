// A drive in an open city with two spots placed by hand, the clock stepping 1.0 per frame.
#pragma once
#include <gtest/gtest.h>
#include "core/city_map.h"
#include "core/frame_timer.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "shell/game_state_reset.h"

class TripTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        fpsCounter.scale = 1.0;
        seed(randomTable, generalRandomSource, 1234.0);
        for (uint32_t& cell : cityMap.cells) cell = cellOpen | 3;
        session.mode = 1;
        session.running = -1;
        session.clockMinutes = 2;
        session.clockSeconds = 0;
        session.messageTime = -1000;
        placeSpot(1, 100, 100, 300, 100, 50, 1);
        placeSpot(2, 600, 600, 900, 600, 45, 10);
        for (int i = 3; i <= 8; ++i) session.pickups[i - 1].done = -1;
        markPickupSquares(session, cityMap);
    }

    static void placeSpot(int number, float px, float py, float dx, float dy, int64_t fare, int type) {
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

    static void frames(int n) {
        for (int i = 0; i < n; ++i) updateDriveClock(session);
    }

    static bool pickupFlag(int x, int y) {
        return (cityMap.cells[static_cast<size_t>(x) * cityCells + static_cast<size_t>(y)] & cellPickup) != 0;
    }
};
