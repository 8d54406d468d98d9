// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "city/city_generator.h"
#include "city/city_map.h"

CityMap cityMap;

void generateCity(CityMap&) {}
