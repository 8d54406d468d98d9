// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "render/camera.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/map_view.h"
#include "render/world_view.h"

void drawMapView(CityMap&) {}
