// The ray-cast world view drawn from the cab's pose.
#pragma once
#include "city/city_map.h"
#include "render/camera.h"

// Draws sky, walls and ground of one frame into the back buffer, rows viewTop to viewBottom.
void drawView(CityMap& city, Camera& cam);
