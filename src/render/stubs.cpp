// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "render/camera.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/map_view.h"
#include "render/present.h"
#include "render/screen.h"
#include "render/world_view.h"

GameContext gameContext;
Screen screen;

void setupScreen(int32_t) {}
void setPaletteEntry(int32_t, int32_t, int32_t, int32_t) {}
void getPaletteEntry(int32_t, int32_t& r, int32_t& g, int32_t& b) { r = g = b = 0; }
uint8_t colourNumber(int32_t n) { return static_cast<uint8_t>(n & 255); }
Image* backBuffer() { return screen.backBuffer; }
void applyGamma(float) {}
void presentFrame(Screen&) {}
void loadGraphics(GameContext&) {}
void drawMapView(CityMap&) {}
