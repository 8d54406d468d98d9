// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "render/camera.h"
#include "render/floor_sky.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/map_view.h"
#include "render/world_view.h"

GameContext gameContext;
Camera camera;
std::vector<float> rowHaze;
std::vector<uint8_t> rowLevel;
std::vector<float> rowFloorDistance;
std::vector<float> columnLight;
std::vector<uint8_t> coverMask;

void loadGraphics(GameContext&) {}
void setupCamera(Camera&) {}
void copyPose(Pose& destination, const Pose& source) { destination = source; destination.z = 0.0f; destination.zRate = 1.0f; }
float fieldOfView() { return 60.0f; }
void drawView(CityMap&, Camera&) {}
void drawMapView(CityMap&) {}
uint8_t pickupFlashColour(const SessionState&) { return 1; }
