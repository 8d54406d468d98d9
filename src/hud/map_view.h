// The full-screen map view.
#pragma once
#include "core/city_map.h"

void drawMapView(CityMap& city);
