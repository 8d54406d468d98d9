// The city generator: a new city for every drive.
#pragma once
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "core/random_table.h"

// Lays out a new city: the garage, the blocks on their plots and the highway, in the order of
// draws from the table that makes each city what it is.
void generateCity(CityMap& city, RandomTable& table, const AngleTables& angles);
