// A screen, a camera and a synthetic art set made by the tests themselves, so that pictures
// of the view depend only on the renderer and never on the art in the pack.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/city_map.h"
#include "render/camera.h"
#include "render/colour_tables.h"
#include "render/game_context.h"
#include "render/screen.h"
#include "core/angle_tables.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "hud/hud_scene.h"
#include "hud/map_view.h"
#include "render/floor_sky.h"
#include "render/view_frame.h"
#include "render/view_scratch.h"
#include "render/world_view.h"

namespace viewtest {

// The records a frame of the view is drawn from and into, made by the test: a back buffer of
// its own, the camera, the test's art, the options, the session, the cab and the view's scratch.
struct ViewWorld {
    Screen screen;
    Image frame;
    Camera camera;
    GameContext gameContext;
    AngleTables angleTables;
    Settings settings;
    SessionState session;
    Pose cab;
    RandomTable randomTable;
    ViewScratch scratch;
    FrameCoins coins;
    Image sky;

    ViewWorld() { buildAngleTables(angleTables); }
    ViewWorld(const ViewWorld&) = delete;
    ViewWorld& operator=(const ViewWorld&) = delete;

    // Opens a back buffer of the given size and sets the camera up for it.
    void openScreen(int32_t width, int32_t height) {
        frame.width = width;
        frame.height = height;
        frame.pitch = width;
        frame.storage.assign(static_cast<size_t>(width) * height, 0);
        frame.pixels = frame.storage.data();
        screen.backBuffer = &frame;
        screen.width = width;
        screen.height = height;
        screen.pixels = frame.pixels;
        screen.pitch = width;
        screen.bytesPerPixel = 1;
        session.dashboardHeight = width == 320 ? 68 : 164;
        setupCamera(camera, width, height, session.dashboardHeight);
    }

    uint8_t pixel(int32_t x, int32_t y) const { return screen.pixels[static_cast<size_t>(y) * screen.pitch + x]; }

    void fillScreen(uint8_t colour) { std::fill(frame.storage.begin(), frame.storage.end(), colour); }

    // Shade tables that give back the colour itself at every level and plane.
    void identityShades() {
        for (int32_t plane = 1; plane <= 2; ++plane)
            for (int32_t colour = 0; colour < 256; ++colour)
                for (int32_t level = 0; level < 17; ++level)
                    gameContext.shadeTable[shadeIndex(plane, colour, level)] = static_cast<uint8_t>(colour);
    }

    // Shade tables whose entry tells plane and level: 100 + level at night, 150 + level by day.
    void levelShades() {
        for (int32_t plane = 1; plane <= 2; ++plane)
            for (int32_t colour = 0; colour < 256; ++colour)
                for (int32_t level = 0; level < 17; ++level)
                    gameContext.shadeTable[shadeIndex(plane, colour, level)] =
                        static_cast<uint8_t>((plane == 1 ? 100 : 150) + level);
    }

    // A mixing shade table for pictures: every colour, level and plane lands somewhere different.
    void mixingShades() {
        for (int32_t plane = 1; plane <= 2; ++plane)
            for (int32_t colour = 0; colour < 256; ++colour)
                for (int32_t level = 0; level < 17; ++level)
                    gameContext.shadeTable[shadeIndex(plane, colour, level)] =
                        static_cast<uint8_t>((colour * 5 + level * 11 + plane * 67) % 251 + 1);
        for (int32_t colour = 0; colour < 256; ++colour) {
            gameContext.recolourTable[recolourIndex(colour, 1)] = static_cast<uint8_t>(255 - colour);
            gameContext.recolourTable[recolourIndex(colour, 2)] = static_cast<uint8_t>((colour * 3 + 1) & 255);
        }
    }

    void fillWallTexture(int32_t k, uint8_t colour) {
        gameContext.wallTextures[static_cast<size_t>(k - 1)].fill(colour);
    }

    void fillVehicleTexture(int32_t k, uint8_t colour) {
        gameContext.vehicleTextures[static_cast<size_t>(k - 1)].fill(colour);
    }

    // Rows [firstRow, lastRow] of wall texture k in one colour.
    void paintWallRows(int32_t k, int32_t firstRow, int32_t lastRow, uint8_t colour) {
        auto& texture = gameContext.wallTextures[static_cast<size_t>(k - 1)];
        for (int32_t v = firstRow; v <= lastRow; ++v)
            for (int32_t u = 0; u < 128; ++u) texture[static_cast<size_t>(v) * 128 + u] = colour;
    }

    // Bricks, stripes and holes: every texture differs from its neighbours, fences have gaps.
    void patternedArt() {
        for (int32_t k = 1; k <= 25; ++k) {
            const bool fence = k == 15 || k == 16 || k == 17 || k == 21 || k == 22 || k == 23 || k == 24 || k == 25;
            auto& texture = gameContext.wallTextures[static_cast<size_t>(k - 1)];
            for (int32_t v = 0; v < 128; ++v) {
                for (int32_t u = 0; u < 128; ++u) {
                    uint8_t colour =
                        static_cast<uint8_t>(24 + (k * 9 + (u / 16) * 3 + (v / 8) * 5 + ((u ^ v) & 4)) % 200);
                    if (fence && (u % 16) < 9 && v < 100) colour = 0;
                    texture[static_cast<size_t>(v) * 128 + u] = colour;
                }
            }
        }
        for (int32_t k = 1; k <= 8; ++k) {
            auto& texture = gameContext.vehicleTextures[static_cast<size_t>(k - 1)];
            for (int32_t v = 0; v < 42; ++v) {
                for (int32_t u = 0; u < 256; ++u) {
                    // Windows in the upper rows are see-through.
                    const bool window = v < 14 && (u % 16) > 3 && (u % 16) < 12;
                    texture[static_cast<size_t>(v) * 256 + u] =
                        window ? 0 : static_cast<uint8_t>(60 + (k * 17 + u / 16 * 5 + v / 6) % 150);
                }
            }
        }
    }

    // A 640 x 240 sky whose pixels differ from their neighbours in both directions.
    void patternedSky() {
        sky.width = 640;
        sky.height = 240;
        sky.pitch = 640;
        sky.storage.assign(640 * 240, 0);
        sky.pixels = sky.storage.data();
        for (int32_t r = 0; r < 240; ++r)
            for (int32_t c = 0; c < 640; ++c)
                sky.pixels[r * 640 + c] = static_cast<uint8_t>(((c * 7) ^ (r * 3)) % 241 + 1);
        gameContext.skyPanorama = &sky;
    }

    uint8_t skyPixel(int32_t column, int32_t row) const { return gameContext.skyPanorama->pixels[row * 640 + column]; }

    // A sky in one colour.
    void plainSky(uint8_t colour) {
        patternedSky();
        std::fill(sky.storage.begin(), sky.storage.end(), colour);
    }

    // The game state a frame is drawn from: night or day, the cab at (x, y) facing angle tenths.
    void placeCab(float x, float y, float angleTenths) {
        cab = Pose{};
        cab.x = x;
        cab.y = y;
        cab.angle = angleTenths;
        turn(cab, 0.0f, angleTables);
    }

    void resetViewState() {
        settings.daytime = 0;
        settings.lowDetail = 0;
        session.lightning = 0;
        session.car.engineOn = 0;
        session.car.bodyDamage = 0.0f;
        session.frameCounter = 0;
        for (int32_t i = 0; i < 256; ++i) randomTable.entries[static_cast<size_t>(i)] = (i * 37 % 256) / 256.0f;
        randomTable.cursor = 0;
    }

    // The scene of the records, as the drive loop makes it.
    ViewScene scene() {
        ViewScene made;
        made.view = viewPoseOf(cab, angleTables);
        made.fov = fieldOfView(screen.width, screen.height);
        made.day = settings.daytime != 0;
        made.lowDetail = settings.lowDetail != 0;
        made.lightning = session.lightning != 0;
        made.headlights = session.car.engineOn != 0 && session.car.bodyDamage < 0.3f;
        made.pickupColour = pickupFlashColour(session);
        made.coins = frameCoins(coins, randomTable);
        return made;
    }

    // The lookups of that scene's frame.
    ViewFrame viewFrame() { return viewFrameOf(scene()); }

    // Draws the view of the records into the back buffer.
    void drawView(const CityMap& city) { ::drawView(scene(), city, camera, gameContext, angleTables, scratch, frame); }

    // Draws the map view of the records into the back buffer.
    void drawMapView(const CityMap& city) {
        const ViewScene made = scene();
        const GameFont noLettering; // the map view draws no text in the pack's font
        const HudScene hud{frame, noLettering, gameContext, cab, city, false, false, false, made.pickupColour};
        ::drawMapView(session, hud, made.coins);
    }

    // FNV-1a of the view rows of the back buffer.
    uint64_t viewHash() const {
        uint64_t hash = 1469598103934665603ull;
        for (int32_t r = camera.viewTop; r <= camera.viewBottom; ++r) {
            for (int32_t c = 0; c < screen.width; ++c) {
                hash ^= pixel(c, r);
                hash *= 1099511628211ull;
            }
        }
        return hash;
    }

    // How often a colour appears in column x, rows viewTop..viewBottom.
    int32_t countInColumn(int32_t x, uint8_t colour) const {
        int32_t n = 0;
        for (int32_t r = camera.viewTop; r <= camera.viewBottom; ++r) n += pixel(x, r) == colour ? 1 : 0;
        return n;
    }

    int32_t countInView(uint8_t colour) const {
        int32_t n = 0;
        for (int32_t x = 0; x < screen.width; ++x) n += countInColumn(x, colour);
        return n;
    }

    // Writes the back buffer through the game palette as a binary PPM (P6).
    void writePicture(const std::string& path) const;
};

// A city of open ground walled at its border.
inline std::unique_ptr<CityMap> openCity() {
    auto city = std::make_unique<CityMap>();
    for (int32_t x = 0; x < cityCells; ++x) {
        for (int32_t y = 0; y < cityCells; ++y) {
            uint32_t& cell = mapCell(*city, x, y);
            cell = 0;
            if (x == 0 || y == 0 || x == cityCells - 1 || y == cityCells - 1) {
                makeWall(cell, 21);
            } else {
                makeGround(cell);
            }
        }
    }
    return city;
}

// Cells (x1..x2, y1..y2) become copies of the word.
inline void place(CityMap& city, uint32_t word, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int32_t x = x1; x <= x2; ++x)
        for (int32_t y = y1; y <= y2; ++y) mapCell(city, x, y) = word;
}

inline uint32_t wallWord(int32_t texture) {
    uint32_t cell = 0;
    makeWall(cell, texture);
    return cell;
}

inline uint32_t fenceWord(int32_t texture) {
    uint32_t cell = 0;
    makeSeeThroughWall(cell, texture);
    setFlag(cell, cellOpen, false);
    return cell;
}

} // namespace viewtest
