// PickupSpot: a passenger or parcel waiting in the city, with its destination and lines.
#pragma once
#include <cstdint>
#include "core/fixed_text.h"
#include "core/pose.h"

struct PickupSpot {
    Pose pickupPoint;
    Pose destination;
    int32_t passengerType = 0; // 1-10
    Text200 greeting;
    Text200 goodbye;
    Text200 collisionLine;
    Text200 tooSlowLine;
    Text200 tooFastLine;
    int8_t done = 0;
    int8_t courier = 0;
    int64_t fare = 0;
};
