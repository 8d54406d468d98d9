// BuildSite: what the generator builds with: the city it writes, the random table it draws from
// (and stirs after every column it fills), and the angle tables its parked cars turn by.
#pragma once
#include <cstdint>
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/random_table.h"

struct BuildSite {
    CityMap& city;
    RandomTable& random;
    const AngleTables& angles;
};

// fillRectangle in the site's city, stirring the site's random table.
inline void fillRectangle(BuildSite& site, uint32_t templateCell, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    fillRectangle(site.city, site.random, templateCell, x1, y1, x2, y2);
}
// The word of cell (x, y) of the site's city.
inline uint32_t& mapCell(BuildSite& site, int32_t x, int32_t y) { return mapCell(site.city, x, y); }
