// CityMap: the 1024 x 1024 grid of 32-bit cell words (x-major) and the cell operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "core/random_table.h"
#include "platform/large_block.h"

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

// The grid's words; rays and the ground walk it along x, a page apart, so it may sit on huge pages.
using CityCells = std::vector<uint32_t, LargeBlockAllocator<uint32_t>>;

struct CityMap {
    CityCells cells = CityCells(cityCells * cityCells); // (x, y) at x x 1024 + y
    float homeX = 0;
    float homeY = 0;
};

// The word of cell (x, y); no bounds check, callers stay inside 0..1023.
inline uint32_t& mapCell(CityMap& city, int32_t x, int32_t y) {
    return city.cells[static_cast<std::size_t>(x) * cityCells + static_cast<std::size_t>(y)];
}
inline const uint32_t& mapCell(const CityMap& city, int32_t x, int32_t y) {
    return city.cells[static_cast<std::size_t>(x) * cityCells + static_cast<std::size_t>(y)];
}
// True when (x, y) names a cell of the grid.
inline bool insideCity(int32_t x, int32_t y) { return x >= 0 && x < cityCells && y >= 0 && y < cityCells; }

// The border wall that stands for every cell beyond the grid: a wall of kind 7 and texture 21,
// as makeWall(ground, 21) makes it.
inline constexpr uint32_t outsideWall = 7u | (21u << 3) | cellWall;
// The border wall where a cell's address is wanted (a ray's stop); nothing writes through it.
const uint32_t* outsideWallCell();

// Kind 3, texture 0, open only; bytes 2 and 3 kept.
void makeGround(uint32_t& cell);
// Ground, then kind 7, texture t, wall set, open cleared.
void makeWall(uint32_t& cell, int32_t texture);
// Ground, then texture t with wall and see-through set; stays open.
void makeSeeThroughWall(uint32_t& cell, int32_t texture);
// Vehicle footprint cell: texture, vehicle, wall, see-through, tall as given; open cleared.
void makeVehicleCell(uint32_t& cell, int32_t texture, bool tall);

// Kind = k mod 8.
void setKind(uint32_t& cell, int32_t kind);
// Texture = t mod 32.
void setTexture(uint32_t& cell, int32_t texture);
// Ground kind 0-7.
inline int32_t cellKind(uint32_t cell) { return static_cast<int32_t>(cell & 7u); }
// Wall texture 0-31 (the vehicle type on vehicle cells).
inline int32_t cellTexture(uint32_t cell) { return static_cast<int32_t>((cell >> 3) & 31u); }
// Byte 1: all eight flags.
inline uint8_t cellFlags(uint32_t cell) { return static_cast<uint8_t>(cell >> 8); }
// Ground colour of each kind: kerbs, floors, gutters, road, (unused), centre lines, flowers, walls.
inline constexpr uint8_t kindColours[8] = {22, 25, 26, 27, 160, 151, 9, 2};
// The ground colour of the cell's kind.
inline uint8_t groundColour(uint32_t cell) { return kindColours[cell & 7u]; }
// Adds or removes one flag mask.
void setFlag(uint32_t& cell, uint32_t mask, bool on);

// 1 or 0.
inline int32_t isWall(uint32_t cell) { return (cell & cellWall) != 0 ? 1 : 0; }
inline bool isOpen(uint32_t cell) { return (cell & cellOpen) != 0; }
inline bool isSeeThrough(uint32_t cell) { return (cell & cellSeeThrough) != 0; }
inline bool isVehicle(uint32_t cell) { return (cell & cellVehicle) != 0; }
inline bool isMirrored(uint32_t cell) { return (cell & cellMirrored) != 0; }
inline bool isRoofed(uint32_t cell) { return (cell & cellRoofed) != 0; }
// 64 or 0.
inline int32_t isPickup(uint32_t cell) { return (cell & cellPickup) != 0 ? 64 : 0; }
// 0.76 for tall vehicles, else 0.82.
inline float heightFactor(uint32_t cell) { return (cell & cellTall) != 0 ? 0.76f : 0.82f; }

// Copies the template into (x1, y1)-(x2, y2) inclusive, stirring the random table after each x.
void fillRectangle(CityMap& city, RandomTable& table, uint32_t templateCell, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2);
// True when the cell under the point is not open; every point beyond the grid is blocked.
bool blockedAtPoint(const CityMap& city, float x, float y);

// What blocks a point: whether anything does, and the grid cell that does (nullptr when the
// point lies beyond the grid, where the border wall blocks it).
struct Blocking {
    bool blocked = false;
    uint32_t* cell = nullptr;
};
// The blocked test of blockedAtPoint, with the cell that blocks.
Blocking blockingAt(CityMap& city, float x, float y);
// Removes the pickup flag from every cell.
void clearPickupMarks(CityMap& city);
