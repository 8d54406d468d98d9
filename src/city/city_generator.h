// The city generator: a new city for every drive.
#pragma once
#include "city/city_map.h"

void generateCity(CityMap& city);
