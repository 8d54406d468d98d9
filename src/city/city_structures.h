// The generator's structures: garage, pillars, obstacles, bays, halls, islands, plazas, crossings, lots, posts.
#pragma once
#include <cstdint>
#include "city/build_site.h"
#include "core/city_map.h"

enum Structure : int32_t {
    Garage = 1,
    Pillar = 2,
    CornerObstacle = 3,
    ParkingBay = 4,
    RowOfBays = 5,
    Hall = 6,
    PlantedIsland = 7,
    Plaza = 8,
    Crossing = 9,
    ParkingLot = 10,
    Post = 11,
};

// Builds structure number 1-11 with its anchor at (x, y); structures build each other.
void buildStructure(BuildSite& site, int32_t structure, int32_t x, int32_t y);
