// CityMap: the 1024 x 1024 grid of 32-bit cell words (x-major) and the cell operations.
#pragma once
#include <cstdint>
#include <vector>

constexpr int32_t cityCells = 1024;

// Flag masks in byte 1 of the cell word, as bits of the whole word.
constexpr uint32_t cellWall = 0x0100;
constexpr uint32_t cellOpen = 0x0200;
constexpr uint32_t cellSeeThrough = 0x0400;
constexpr uint32_t cellVehicle = 0x0800;
constexpr uint32_t cellTall = 0x1000;
constexpr uint32_t cellMirrored = 0x2000;
constexpr uint32_t cellPickup = 0x4000;
constexpr uint32_t cellRoofed = 0x8000;

struct CityMap {
    std::vector<uint32_t> cells = std::vector<uint32_t>(cityCells * cityCells); // (x, y) at x x 1024 + y
    uint32_t* lastBlockedCell = nullptr;
    float homeX = 0;
    float homeY = 0;
};

extern CityMap cityMap;
