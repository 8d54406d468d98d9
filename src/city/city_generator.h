// The city generator: a new city for every drive.
#pragma once
#include "core/city_map.h"

void generateCity(CityMap& city);
