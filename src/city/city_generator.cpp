// A new city for every drive: open ground, buildings on 64-cell plots with their kerbs and
// street furniture, a few landmarks and the highway through the middle.
#include "city/city_generator.h"

#include "city/city_blocks.h"
#include "city/city_structures.h"
#include "platform/services.h"
#include "core/numeric.h"
#include "core/random_table.h"

namespace {

// The outermost ring of cells becomes wall, the rest ground. Cells of one x lie next to each other
// in memory, so a column is walked by pointer.
void layGround(BuildSite& site) {
    uint32_t ground = 0;
    makeGround(ground);
    for (int32_t x = 0; x < cityCells; ++x) {
        uint32_t* column = &mapCell(site, x, 0);
        const bool edgeColumn = x == 0 || x == cityCells - 1;
        for (int32_t y = 0; y < cityCells; ++y) {
            uint32_t& cell = column[y];
            if (edgeColumn || y == 0 || y == cityCells - 1) {
                makeWall(cell, 21);
            } else {
                makeGround(cell);
            }
        }
        stir(site.random);
    }
}

// Overwrites whole cell words in columns 496 to 527, the street between plots 8 and 9, so it has
// to run after the blocks, some of which span both plots.
void cutHighway(BuildSite& site) {
    for (int32_t y = 0; y < cityCells; ++y) {
        uint32_t road = 0;
        if (y == 0 || y == cityCells - 1) {
            makeWall(road, 19);
        } else if (y % 256 == 96) {
            makeSeeThroughWall(road, 25); // an overhead sign: cars drive under it
        } else {
            makeGround(road);
        }
        for (int32_t x = 496; x <= 527; ++x) {
            uint32_t cell = road;
            if (x == 512) {
                setKind(cell, 5);
            } else if (x == 496 || x == 527 || (x % 16 == 8 && y % 12 < 6)) {
                setKind(cell, 0);
            } else {
                setKind(cell, 3);
            }
            mapCell(site, x, y) = cell;
        }
        // These are the building columns on either side of the road. Where a block was cut
        // through, its exposed inside gets a new face; open cells stay as they are.
        for (int32_t x : {495, 528}) {
            uint32_t& side = mapCell(site, x, y);
            if (isOpen(side)) continue;
            if (cellTexture(road) == 25) {
                makeWall(side, 20);
            } else {
                makeSeeThroughWall(side, 21);
                setFlag(side, cellOpen, false);
            }
        }
    }
}

} // namespace

void generateCity(CityMap& city, RandomTable& table, const AngleTables& angles) {
    BuildSite site{city, table, angles};
    reportProgress(1.0f);
    layGround(site);

    PlotGrid taken{};
    // The garage fills this plot, cells 208 to 239 both ways, so no block may claim it.
    taken[4][4] = true;

    city.homeX = 216.0f;
    city.homeY = 224.0f;
    buildStructure(site, Garage, 224, 224);

    // Blocks grow only towards higher px and py, so a plot reached here may already belong to an
    // earlier block.
    for (int32_t py = 1; py <= 16; ++py) {
        reportProgress(static_cast<float>(py) / 16.0f * 80.0f);
        for (int32_t px = 1; px <= 16; ++px) {
            if (!taken[px][py]) buildBlock(site, taken, px, py);
        }
    }
    reportProgress(90.0f);
    // This step uses no random numbers, unlike the ground and the blocks.
    cutHighway(site);
    reportProgress(100.0f);
}
