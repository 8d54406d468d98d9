// WindshieldDrop: a raindrop or a glass shard on the windshield.
#pragma once
#include <cstdint>
#include "core/pose.h"

struct WindshieldDrop {
    int8_t dropKind = 1; // 1, 2 rain; 3, 4 storm rain; 5 glass shard
    Pose pose;           // x, y in screen pixels; zRate holds the spread factor
    int8_t active = 0;
};
