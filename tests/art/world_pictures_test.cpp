// Pictures of the world's art in the running game, for a person to look at, not a check:
// tools/screenshots_world.sh runs it with the built pack and names the folder. A generated city
// with its traffic stamped in, seen from the garage, streets, a crossing, the highway and close
// to cars, by day and by night, at 320x200 and 640x480, with the dashboard over the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include "city/city_generator.h"
#include "core/city_map.h"
#include "hud/dashboard.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/present.h"
#include "render/screen.h"
#include "render/world_view.h"
#include "core/angle_tables.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "trips/trips.h"
#include "vehicles/traffic.h"
#include "shell/drive_setup.h"
#include "shell/drive_scenes.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// Starts a game at each of two screen widths, gathers camera positions in a list, then draws each
// position by night and by day and writes it as a PNG. openGame has to run first, because viewOf
// searches the generated map and the car views read the traffic set up there. For each picture
// place, drawView, drawDashboard and shoot follow in that order. The helpers share the game's
// globals (screen, session, settings, cab, cityMap, traffic), so a picture depends on what was set
// before it. Without the environment variable the files go to screenshots under the working
// directory.
std::string folder() {
    const char* named = std::getenv("CABROLIX_SCREENSHOTS");
    return named != nullptr ? named : "screenshots";
}

// The game's records for the pictures, with the pack's art loaded for one screen width at a time.
class WorldPictures : public ::testing::Test, public TestGame {
protected:
    void shoot(const std::string& name);
    void openGame(int32_t width);
    void place(float x, float y, float headingTenths);
    int32_t loadedWidth = 0;
};

void WorldPictures::shoot(const std::string& name) {
    presentFrame(screen);
    const headless::Frame& frame = headless::lastFrame();
    std::string path = folder() + "/" + name + "_" + std::to_string(frame.width) + ".png";
    ASSERT_TRUE(headless::writePng(path, headless::frameRgb(frame), frame.width, frame.height)) << path;
}

void WorldPictures::openGame(int32_t width) {
    screen.width = width;
    screen.height = width == 320 ? 200 : 480;
    if (loadedWidth != width) {
        headless::reset();
        setupScreen(screen, width == 320 ? 3 : 4);
        loadGraphics(art, font, screen);
        loadedWidth = width;
    }
    applyGamma(screen, 1.0f);
    session = SessionState{};
    session.dashboardHeight = width == 320 ? 68 : 164;
    setupCamera(camera, screen.width, screen.height, session.dashboardHeight);
    buildAngleTables(angles);
    seed(randomTable, general, 11.0);
    makeDefaults(settings, keys, screen.mode);
    settings.weather = 0;
    settings.showGameStats = 0;
    session.mode = 1;
    generateCity(city, randomTable, angles);
    setupDrive(*game);
    session.running = -1;
    session.car.engineOn = -1;
    for (Vehicle& vehicle : traffic) stampVehicle(vehicle, city, drive.trafficCount);
}

void WorldPictures::place(float x, float y, float headingTenths) {
    cab = Pose{};
    cab.x = x;
    cab.y = y;
    turn(cab, headingTenths / 10.0f, angles);
}

// Position in map cells and heading in tenths of a degree; the name begins the file name.
struct View {
    std::string name;
    float x, y, heading;
};

// A view of the first wall cell with this texture (and see-through or roofed as asked) that can
// be seen along an open line of `distance` cells; false when the city has none.
bool viewOf(const CityMap& cityMap, int32_t texture, bool seeThrough, bool roofed, float distance, View& view) {
    for (int32_t x = 130; x < 1000; ++x) {
        for (int32_t y = 130; y < 1000; ++y) {
            const uint32_t cell = mapCell(cityMap, x, y);
            if (isWall(cell) == 0 || cellTexture(cell) != texture || isSeeThrough(cell) != seeThrough ||
                isRoofed(cell) != roofed || isVehicle(cell))
                continue;
            for (int32_t turnIndex = 0; turnIndex < 4; ++turnIndex) {
                const int32_t dx = turnIndex == 0 ? 1 : turnIndex == 2 ? -1 : 0;
                const int32_t dy = turnIndex == 1 ? 1 : turnIndex == 3 ? -1 : 0;
                bool open = true;
                for (int32_t t = 1; t <= static_cast<int32_t>(distance) && open; ++t)
                    open = isOpen(mapCell(cityMap, x - dx * t, y - dy * t)) &&
                           !isRoofed(mapCell(cityMap, x - dx * t, y - dy * t));
                if (!open) continue;
                view.x = static_cast<float>(x - dx * distance) + 0.5f;
                view.y = static_cast<float>(y - dy * distance) + 0.5f;
                view.heading = 900.0f * static_cast<float>(turnIndex) + 100.0f;
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST_F(WorldPictures, DISABLED_StreetsCarsAndTheGarage) {
    for (int32_t width : {320, 640}) {
        openGame(width);
        // Close to the first stamped vehicles: behind one, beside one, ahead of one.
        std::vector<View> views = {
            {"garage_inside", 216.0f, 226.0f, 2700.0f},
            {"garage_front", 216.0f, 180.0f, 900.0f},
            {"street", 300.5f, 251.5f, 0.0f},
            {"crossing", 252.5f, 380.5f, 450.0f},
            {"highway", 506.5f, 40.5f, 900.0f},
            {"highway_sign", 512.0f, 130.0f, 2700.0f},
        };
        const struct {
            const char* name;
            int32_t texture;
            bool seeThrough, roofed;
            float distance;
        } landmarks[] = {
            {"hall_gateway", 16, true, false, 24.0f},
            {"island", 23, true, false, 10.0f},
            {"lot_fence", 22, true, false, 12.0f},
            {"highway_fence", 21, true, false, 12.0f},
            {"corner_cone", 24, true, false, 8.0f},
            {"crossing_pillar", 24, false, false, 10.0f},
            {"pillar", 20, false, false, 12.0f},
            {"post", 15, true, false, 8.0f},
        };
        for (const auto& landmark : landmarks) {
            View view{landmark.name, 0, 0, 0};
            if (viewOf(city, landmark.texture, landmark.seeThrough, landmark.roofed, landmark.distance, view))
                views.push_back(view);
        }
        int32_t shown = 0;
        for (const Vehicle& vehicle : traffic) {
            if (vehicle.stuck != 0 || shown == 2) continue;
            const float ax = static_cast<float>(vehicle.axisX), ay = static_cast<float>(vehicle.axisY);
            const float heading = ax > 0 ? 0.0f : ax < 0 ? 1800.0f : ay > 0 ? 900.0f : 2700.0f;
            if (shown == 0) {
                views.push_back({"car_behind", vehicle.pose.x - 14.0f * ax, vehicle.pose.y - 14.0f * ay, heading});
                views.push_back({"car_front",
                                 vehicle.pose.x + 16.0f * ax,
                                 vehicle.pose.y + 16.0f * ay,
                                 std::fmod(heading + 1800.0f, 3600.0f)});
            } else {
                // Across the lane, looking at its side.
                const float side = std::fmod(heading + 900.0f, 3600.0f);
                views.push_back({"car_side", vehicle.pose.x + 10.0f * ay, vehicle.pose.y - 10.0f * ax, side});
            }
            ++shown;
        }
        for (const View& view : views) {
            for (bool day : {false, true}) {
                settings.daytime = day ? -1 : 0;
                place(view.x, view.y, view.heading);
                session.frameCounter = 2;
                drawDriveView(*game);
                drawDashboard(session, hudSceneOf(*game, isHeld(keys, Handbrake)));
                shoot(view.name + (day ? "_day" : "_night"));
            }
        }
    }
}
