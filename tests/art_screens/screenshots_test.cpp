// Pictures of the dashboard, garage, main menu and the layout help page as the game draws them,
// for a person to look at, not a check. tools/screenshots_screens.sh runs it and names the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "city/city_generator.h"
#include "garage/garage.h"
#include "garage/garage_screen.h"
#include "hud/dashboard.h"
#include "platform/graphics.h"
#include "render/present.h"
#include "render/world_view.h"
#include "trips/trips.h"
#include "scenario_arcade/scenario_fixture.h"
#include "ui/help_pages_parts.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "shell/drive_setup.h"
#include "shell/drive_scenes.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// An unset variable gives a null pointer, which must not reach std::string, so the fallback is a
// relative folder name, taken from the working directory.
std::string folder() {
    const char* named = std::getenv("CABROLIX_SCREENSHOTS");
    return named != nullptr ? named : "screenshots";
}

// The shoot methods share the game records of TestGame and do not restore what they change, so
// each one starts from the session and cab the one before it left.
class ScreensShots : public ::testing::Test, public TestGame {
protected:
    void shoot(const std::string& name);
    void drawDriveFrame();
    void shootDashboards();
    void shootGarage();
    void shootCareerStats();
    void shootMenus();
};

// Presents the screen before reading the page back, so the file holds what was drawn last. The
// width in the name keeps the two sizes apart, as in dash_rest_320.png and dash_rest_640.png. A
// failed write ends only this method; the caller goes on to its next picture.
void ScreensShots::shoot(const std::string& name) {
    presentFrame(screen);
    headless::Frame page = headless::currentPage();
    std::string path = folder() + "/" + name + "_" + std::to_string(screen.width) + ".png";
    ASSERT_TRUE(headless::writePng(path, headless::frameRgb(page), page.width, page.height)) << path;
}

// One row of readings for a dashboard picture. Every field is written for every row, so nothing
// carries over from the row before.
struct Instruments {
    const char* name;
    float speed;
    float fuelUsed;
    float engineTemp;
    float boost;
    float turnRate;
    bool engineOn;
    bool handbrake;
};

// The view, the dashboard and the minimap as a drive frame draws them, the hands as the keys are.
void ScreensShots::drawDriveFrame() {
    drawDriveView(*game);
    // One scene serves both the dashboard and the minimap, so they agree; they come after the view
    // because they lie over it.
    const HudScene scene = hudSceneOf(*game, isHeld(keys, Handbrake));
    drawDashboard(session, scene);
    drawMinimap(session, scene);
}

void ScreensShots::shootDashboards() {
    generateCity(city, randomTable, angles);
    setupDrive(*game);
    session.running = -1;
    settings.lowDetail = 0;
    cab.x = 508; // on the highway, looking along it
    cab.y = 140;
    session.meter = 123;
    session.score = 4567;
    session.clockMinutes = 2;
    session.clockSeconds = 5;
    const Instruments settingsToShow[] = {
        {"dash_rest", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true, false},
        {"dash_mid", 0.65f, 0.5f, 2.5f, 0.8f, 0.6f, true, false},
        {"dash_max", 1.3f, 0.9f, 4.6f, 1.65f, -0.6f, true, false},
        {"dash_warn", 0.4f, 1.0f, 5.0f, 0.0f, 0.0f, false, true},
    };
    for (const Instruments& shot : settingsToShow) {
        cab.vx = shot.speed;
        cab.vy = 0;
        cab.turnRate = shot.turnRate;
        session.car.fuelUsed = shot.fuelUsed;
        session.car.engineTemp = shot.engineTemp;
        session.car.boost = shot.boost;
        session.car.engineOn = shot.engineOn ? -1 : 0;
        // The handbrake is set through the key, not a field, because drawDriveFrame asks isHeld;
        // the poll has to follow the press or release for the picture to show it.
        if (shot.handbrake) headless::pressKey(57);
        else headless::releaseKey(57);
        pollControls(ui);
        drawDriveFrame();
        shoot(shot.name);
    }
    // The last row leaves the handbrake key down; without this release and poll it would still be
    // held in the passenger pictures.
    headless::releaseKey(57);
    pollControls(ui);

    // Passengers aboard: the portrait in its frame, the talking portrait and the comfort gauge.
    cab.vx = 0.3f;
    session.car.engineOn = -1;
    for (int8_t type : {1, 2, 4, 7, 9, 10}) {
        // A new drive for each passenger, so none is still aboard from the last one. The flags and
        // the cab's place are set after it so that they hold whatever it writes.
        setupDrive(*game);
        session.running = -1;
        session.car.engineOn = -1;
        cab.x = 508;
        cab.y = 140;
        cab.vx = 0.3f;
        session.pickups[0].passengerType = type;
        pickUp(session, city, randomTable, 1);
        // Even types ride 0.2 above their preferred speed and odd ones 0.15 below, so 2, 4 and 10
        // show one side of the gauge and 1, 7 and 9 the other.
        session.smoothedSpeed = session.preferredSpeed + (type % 2 == 0 ? 0.2f : -0.15f);
        updateGuidanceTarget(session, cab);
        drawDriveFrame();
        shoot("aboard" + std::to_string(type));
    }
}

void ScreensShots::shootGarage() {
    buildGarageEntries(art);
    Image* buffer = createImage(640, 320);
    for (int32_t entry = 1; entry <= 11; ++entry) {
        GarageScreen state;
        state.selected = entry;
        // The state is new for each entry, so entry 3 alone keeps the message a GarageScreen
        // starts with.
        if (entry != 3) state.message.clear();
        drawGarageFrame(ui, state, session, *buffer);
        shoot("garage" + std::to_string(entry));
    }
    destroyImage(buffer);
}

void ScreensShots::shootCareerStats() {
    session.clockMinutes = 42;
    session.clockSeconds = 17.5f;
    session.totalTrips = 13;
    session.totalStars = 51;
    session.score = 2310;
    session.topSpeed = 187;
    session.car.turboStage = 2;
    session.car.tireStage = 1;
    session.car.brakeStage = 3;
    session.car.bodyDamage = 0.27f;
    session.car.fuelUsed = 0.4f;
    // The tap is scheduled ahead, since nothing here can press a key once showCareerStats is
    // running.
    headless::tapKeyAt(headless::nowSeconds() + 0.2, 28);
    showCareerStats(ui, session, randomTable);
    shoot("career_stats");
}

void ScreensShots::shootMenus() {
    art.menuBackdrop = createImage(screen.width, screen.height);
    // The backdrop is put together in the back buffer, colour first and picture over it, and must
    // be copied before the menu runs.
    drawFilledBox(*screen.backBuffer, 0, 0, screen.width - 1, screen.height - 1, colourNumber(85));
    drawScaledImage(*screen.backBuffer, *art.menuPicture, -1, -1);
    putImage(*art.menuBackdrop, *screen.backBuffer, 0, 0, PutMode::Solid);
    headless::tapKeyAt(headless::nowSeconds() + 0.2, 1);
    runMenuScreen(ui, MenuKind::Main);
    shoot("main_menu");
    // The help pages are drawn directly, without the menu loop, so they need no key tap.
    for (int32_t page : {4, 5}) {
        drawHelpPage(ui, page);
        shoot("help" + std::to_string(page));
    }
}

} // namespace

// The DISABLED_ prefix keeps this out of normal runs; GoogleTest runs it only when disabled tests
// are asked for.
TEST_F(ScreensShots, DISABLED_DashboardGarageMenuAtBothSizes) {
    for (int width : {320, 640}) {
        scenario::startGame(*this, width, width == 320 ? 200 : 480, 5);
        applyGamma(screen, 1.0f);
        shootDashboards();
        shootGarage();
        shootCareerStats();
        shootMenus();
    }
}
