/*
 * Stamps ready-made pieces of the city into the map around an anchor cell. Small helpers make a
 * cell word, rectangles of it are filled in, and later fills replace earlier ones, so a solid slab
 * is hollowed out step by step and the order of the fills is part of the shape. Larger structures
 * call back into the dispatcher for bays, islands and pillars. Parked cars go in after the ground
 * beneath them, since a later fill would wipe them out.
 */
#include "city/city_structures.h"

#include "core/angle_tables.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "vehicles/traffic.h"

namespace {

uint32_t ground(int32_t kind = 3) {
    uint32_t cell = 0;
    makeGround(cell);
    setKind(cell, kind);
    return cell;
}

uint32_t wall(int32_t texture) {
    uint32_t cell = 0;
    makeWall(cell, texture);
    return cell;
}

// Passing false for open gives a wall that can be seen through but is not marked open, as for
// fences and posts.
uint32_t seeThrough(int32_t texture, bool open = true) {
    uint32_t cell = 0;
    makeSeeThroughWall(cell, texture);
    setFlag(cell, cellOpen, open);
    return cell;
}

uint32_t roofed(uint32_t cell) {
    setFlag(cell, cellRoofed, true);
    return cell;
}

// Parked cars are placed and stamped once and never move; their records are dropped.
void parkCar(BuildSite& site, int32_t x, int32_t y, int32_t type, float turnDegrees) {
    Vehicle car;
    placeVehicle(car, x, y, site.random, site.angles);
    // Type 0 leaves the car with the type it has after being placed.
    if (type > 0) car.vehicleType = static_cast<uint8_t>(type);
    if (turnDegrees != 0.0f) turn(car.pose, turnDegrees, site.angles);
    // They are no traffic of any frame: the count they would add is not kept.
    int32_t stamped = 0;
    // Stamping comes last because it writes the car into the map in its final pose.
    stampVehicle(car, site.city, stamped);
}

// The left half is a drive-through: both ends get two rows of see-through wall, the outer one
// without a roof, and the ground between them runs from y - 14 to y + 13. The right half stays
// solid.
void garage(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, wall(17), x - 16, y - 16, x - 1, y + 15);
    fillRectangle(site, wall(18), x, y - 16, x + 15, y + 15);
    fillRectangle(site, seeThrough(17), x - 14, y - 16, x - 3, y + 15);
    fillRectangle(site, roofed(seeThrough(17)), x - 14, y - 15, x - 3, y + 14);
    fillRectangle(site, roofed(wall(22)), x - 15, y - 15, x - 15, y + 14);
    fillRectangle(site, roofed(wall(22)), x - 2, y - 15, x - 2, y + 14);
    fillRectangle(site, roofed(ground(1)), x - 14, y - 14, x - 3, y + 13);
    fillRectangle(site, seeThrough(15), x - 17, y - 16, x - 17, y + 15);
    fillRectangle(site, seeThrough(15), x + 16, y - 16, x + 16, y + 15);
    parkCar(site, x + 5, y - 19, 1, 0.0f);
    buildStructure(site, Pillar, x - 18, y);
}

// A single cell is written directly, so unlike a rectangle fill this does not stir the random
// table.
void cornerObstacle(BuildSite& site, int32_t x, int32_t y) {
    uint32_t cell = seeThrough(24, false);
    setKind(cell, 2);
    mapCell(site, x, y) = cell;
}

// The side lines are 8 cells apart, so bays set 8 apart share one: x + 4 of the first is x - 4 of
// the next.
void parkingBay(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, ground(5), x - 4, y - 4, x - 4, y + 5);
    fillRectangle(site, ground(5), x + 4, y - 4, x + 4, y + 5);
    if (chance(site.random, 2)) parkCar(site, x, y, 0, 90.0f);
}

// Hollows a slab 94 cells long, leaving solid long sides and see-through ends in rows y - 15 to y
// + 16.
void hall(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, roofed(wall(21)), x + 1, y - 23, x + 94, y + 24);
    fillRectangle(site, seeThrough(16), x, y - 15, x + 95, y + 16);
    fillRectangle(site, roofed(seeThrough(16)), x + 1, y - 15, x + 94, y + 16);
    fillRectangle(site, roofed(ground(1)), x + 2, y - 22, x + 93, y + 23);
    // Two pillars, 2 x 2 cells each, stand along the middle; the two fills after them put a post
    // in the centre of each entrance.
    fillRectangle(site, roofed(wall(21)), x + 31, y, x + 32, y + 1);
    fillRectangle(site, roofed(wall(21)), x + 63, y, x + 64, y + 1);
    fillRectangle(site, roofed(wall(22)), x + 1, y, x + 1, y + 1);
    fillRectangle(site, roofed(wall(22)), x + 94, y, x + 94, y + 1);
    buildStructure(site, RowOfBays, x + 16, y - 15);
    buildStructure(site, RowOfBays, x + 16, y + 16);
    buildStructure(site, RowOfBays, x + 79, y - 15);
    buildStructure(site, RowOfBays, x + 79, y + 16);
}

// A closed 8 x 16 core, then 32 random spots on a circle around the anchor.
void plantedIsland(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, seeThrough(23, false), x - 3, y - 7, x + 4, y + 8);
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t radius = floorToInt(next(site.random)) + 6;
        // Tenths of a degree, used directly as an index into the angle tables.
        const int32_t a = floorToInt(next(site.random) * 3600.0f);
        const int32_t cx = roundHalfEven(static_cast<float>(x) + site.angles.cosine[a] * static_cast<float>(radius));
        const int32_t cy = roundHalfEven(static_cast<float>(y) + site.angles.sine[a] * static_cast<float>(radius));
        if (!insideCity(cx, cy)) continue;
        uint32_t& cell = mapCell(site, cx, cy);
        // Only open cells change kind, so the core stays intact. The draw is also made only for
        // them, so what already lies here affects every later draw.
        if (isOpen(cell)) setKind(cell, floorToInt(next(site.random) * 2.0f) + 6);
    }
}

// The strip is 96 cells long, exactly the depth of a two-plot block, so it opens the building from
// front to back.
void plaza(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, ground(), x + 1, y, x + 16, y + 95);
    buildStructure(site, PlantedIsland, x + 4, y + 32);
    buildStructure(site, ParkingBay, x + 5, y + 47);
    buildStructure(site, ParkingBay, x + 12, y + 79);
}

void crossing(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, wall(24), x, y, x + 1, y + 1);
    for (int32_t c = x + 4; c <= x + 20; c += 2) {
        // Beside the last plot column x is 1007 + 5 = 1012 and the stripes would reach 1032, so
        // those past the edge are left out.
        if (c < cityCells) fillRectangle(site, ground(0), c, y - 3, c, y + 1);
    }
}

void parkingLot(BuildSite& site, int32_t x, int32_t y) {
    fillRectangle(site, ground(), x - 15, y - 15, x + 16, y);
    if (chance(site.random, 2)) {
        fillRectangle(site, seeThrough(22, false), x - 15, y, x + 16, y);
        // Cuts an entrance 12 cells wide into the fence just laid.
        fillRectangle(site, ground(), x - 5, y, x + 6, y);
        parkCar(site, x + 11, y - 3, 0, 0.0f);
        parkCar(site, x - 11, y - 12, 0, 0.0f);
    } else {
        buildStructure(site, PlantedIsland, x + 12, y - 8);
        buildStructure(site, Pillar, x + 15, y - 10);
    }
}

} // namespace

// The nesting ends because bays, pillars and islands build no further structures; a number without
// a case builds nothing.
void buildStructure(BuildSite& site, int32_t structure, int32_t x, int32_t y) {
    switch (structure) {
    case Garage: garage(site, x, y); break;
    case Pillar: fillRectangle(site, wall(20), x, y, x + 1, y + 1); break;
    case CornerObstacle: cornerObstacle(site, x, y); break;
    case ParkingBay: parkingBay(site, x, y); break;
    case RowOfBays:
        buildStructure(site, ParkingBay, x - 8, y);
        buildStructure(site, ParkingBay, x, y);
        buildStructure(site, ParkingBay, x + 8, y);
        break;
    case Hall: hall(site, x, y); break;
    case PlantedIsland: plantedIsland(site, x, y); break;
    case Plaza: plaza(site, x, y); break;
    case Crossing: crossing(site, x, y); break;
    case ParkingLot: parkingLot(site, x, y); break;
    case Post: fillRectangle(site, seeThrough(15, false), x, y, x + 1, y + 1); break;
    default: break;
    }
}
