// SessionState: the drive in progress and the career between drives.
// Its fields keep their declared order. The trip group (pickups .. messageTime) and the
// weather group (raining, lightning, storm, weather*, covered, crashed, lightningTime,
// wiper*, drops, nextDrop) are interleaved in it, as the design lists them.
#pragma once
#include <array>
#include <cstdint>
#include "core/fixed_text.h"
#include "core/pickup_spot.h"
#include "core/car_state.h"
#include "core/windshield_drop.h"

struct SessionState {
    int8_t mode = 0; // 1 arcade, 2 career
    int8_t running = 0;
    int8_t pauseRequested = 0;
    std::array<PickupSpot, 8> pickups{}; // spot i is pickups[i - 1]
    int32_t currentTrip = 0;
    int32_t nearestPickup = 0;
    float smoothedSpeed = 0;
    float preferredSpeed = 0;
    int8_t raining = 0;
    int8_t lightning = 0;
    int8_t storm = 0;
    int32_t weatherSeconds = 0;
    int32_t weatherPeriod = 0;
    int8_t covered = 0;
    int8_t secondTick = 0;
    int8_t crashed = 0;
    uint64_t frameCounter = 0;
    int32_t clockMinutes = 0;
    float clockSeconds = 0;
    float lightningTime = 0;
    float ratingShowTime = 0;
    int32_t meter = 0;
    int32_t score = 0;
    int32_t tripStars = 0;
    int32_t totalStars = 0;
    int32_t totalTrips = 0;
    int32_t topSpeed = 0;
    CarState car;
    int32_t dashboardHeight = 0;
    float wiperAngle = 0;
    int32_t wiperDirection = 0;
    std::array<WindshieldDrop, 128> drops{}; // drop i is drops[i - 1]
    int32_t nextDrop = 0;
    Text200 message;
    float messageTime = 0;
};

// Zeroes the drive and career statistics and the upgrades and wear of the car.
void resetStatistics(SessionState& state);
// Sets the drive clock to minutes:seconds.
void setClock(SessionState& state, int32_t minutes, int32_t seconds);
