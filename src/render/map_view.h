// The full-screen map view.
#pragma once
#include "city/city_map.h"

void drawMapView(CityMap& city);
