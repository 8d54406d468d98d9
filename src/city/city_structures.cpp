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
void parkCar(CityMap& city, int32_t x, int32_t y, int32_t type, float turnDegrees) {
    Vehicle car;
    placeVehicle(car, x, y);
    if (type > 0) car.vehicleType = static_cast<uint8_t>(type);
    if (turnDegrees != 0.0f) turn(car.pose, turnDegrees, angleTables);
    stampVehicle(car, city);
}

void garage(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, wall(17), x - 16, y - 16, x - 1, y + 15);
    fillRectangle(city, wall(18), x, y - 16, x + 15, y + 15);
    fillRectangle(city, seeThrough(17), x - 14, y - 16, x - 3, y + 15);
    fillRectangle(city, roofed(seeThrough(17)), x - 14, y - 15, x - 3, y + 14);
    fillRectangle(city, roofed(wall(22)), x - 15, y - 15, x - 15, y + 14);
    fillRectangle(city, roofed(wall(22)), x - 2, y - 15, x - 2, y + 14);
    fillRectangle(city, roofed(ground(1)), x - 14, y - 14, x - 3, y + 13);
    fillRectangle(city, seeThrough(15), x - 17, y - 16, x - 17, y + 15);
    fillRectangle(city, seeThrough(15), x + 16, y - 16, x + 16, y + 15);
    parkCar(city, x + 5, y - 19, 1, 0.0f);
    buildStructure(city, Pillar, x - 18, y);
}

void cornerObstacle(CityMap& city, int32_t x, int32_t y) {
    uint32_t cell = seeThrough(24, false);
    setKind(cell, 2);
    mapCell(city, x, y) = cell;
}

void parkingBay(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, ground(5), x - 4, y - 4, x - 4, y + 5);
    fillRectangle(city, ground(5), x + 4, y - 4, x + 4, y + 5);
    if (chance(randomTable, 2)) parkCar(city, x, y, 0, 90.0f);
}

void hall(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, roofed(wall(21)), x + 1, y - 23, x + 94, y + 24);
    fillRectangle(city, seeThrough(16), x, y - 15, x + 95, y + 16);
    fillRectangle(city, roofed(seeThrough(16)), x + 1, y - 15, x + 94, y + 16);
    fillRectangle(city, roofed(ground(1)), x + 2, y - 22, x + 93, y + 23);
    fillRectangle(city, roofed(wall(21)), x + 31, y, x + 32, y + 1);
    fillRectangle(city, roofed(wall(21)), x + 63, y, x + 64, y + 1);
    fillRectangle(city, roofed(wall(22)), x + 1, y, x + 1, y + 1);
    fillRectangle(city, roofed(wall(22)), x + 94, y, x + 94, y + 1);
    buildStructure(city, RowOfBays, x + 16, y - 15);
    buildStructure(city, RowOfBays, x + 16, y + 16);
    buildStructure(city, RowOfBays, x + 79, y - 15);
    buildStructure(city, RowOfBays, x + 79, y + 16);
}

void plantedIsland(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, seeThrough(23, false), x - 3, y - 7, x + 4, y + 8);
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t radius = floorToInt(next(randomTable)) + 6;
        const int32_t a = floorToInt(next(randomTable) * 3600.0f);
        const int32_t cx = roundHalfEven(static_cast<float>(x) + angleTables.cosine[a] * static_cast<float>(radius));
        const int32_t cy = roundHalfEven(static_cast<float>(y) + angleTables.sine[a] * static_cast<float>(radius));
        if (!insideCity(cx, cy)) continue;
        uint32_t& cell = mapCell(city, cx, cy);
        if (isOpen(cell)) setKind(cell, floorToInt(next(randomTable) * 2.0f) + 6);
    }
}

void plaza(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, ground(), x + 1, y, x + 16, y + 95);
    buildStructure(city, PlantedIsland, x + 4, y + 32);
    buildStructure(city, ParkingBay, x + 5, y + 47);
    buildStructure(city, ParkingBay, x + 12, y + 79);
}

void crossing(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, wall(24), x, y, x + 1, y + 1);
    for (int32_t c = x + 4; c <= x + 20; c += 2) {
        if (c < cityCells) fillRectangle(city, ground(0), c, y - 3, c, y + 1);
    }
}

void parkingLot(CityMap& city, int32_t x, int32_t y) {
    fillRectangle(city, ground(), x - 15, y - 15, x + 16, y);
    if (chance(randomTable, 2)) {
        fillRectangle(city, seeThrough(22, false), x - 15, y, x + 16, y);
        fillRectangle(city, ground(), x - 5, y, x + 6, y);
        parkCar(city, x + 11, y - 3, 0, 0.0f);
        parkCar(city, x - 11, y - 12, 0, 0.0f);
    } else {
        buildStructure(city, PlantedIsland, x + 12, y - 8);
        buildStructure(city, Pillar, x + 15, y - 10);
    }
}

} // namespace

void buildStructure(CityMap& city, int32_t structure, int32_t x, int32_t y) {
    switch (structure) {
    case Garage: garage(city, x, y); break;
    case Pillar: fillRectangle(city, wall(20), x, y, x + 1, y + 1); break;
    case CornerObstacle: cornerObstacle(city, x, y); break;
    case ParkingBay: parkingBay(city, x, y); break;
    case RowOfBays:
        buildStructure(city, ParkingBay, x - 8, y);
        buildStructure(city, ParkingBay, x, y);
        buildStructure(city, ParkingBay, x + 8, y);
        break;
    case Hall: hall(city, x, y); break;
    case PlantedIsland: plantedIsland(city, x, y); break;
    case Plaza: plaza(city, x, y); break;
    case Crossing: crossing(city, x, y); break;
    case ParkingLot: parkingLot(city, x, y); break;
    case Post: fillRectangle(city, seeThrough(15, false), x, y, x + 1, y + 1); break;
    default: break;
    }
}
