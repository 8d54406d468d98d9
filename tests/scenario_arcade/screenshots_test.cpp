// Pictures of a drive for looking at, not a check: run with
//   build/tests/test_scenario_arcade --gtest_also_run_disabled_tests --gtest_filter='Screenshots*'
// from build/run; the PNGs go to build/screenshots.
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include "city/city_generator.h"
#include "hud/dashboard.h"
#include "hud/map_view.h"
#include "render/present.h"
#include "render/world_view.h"
#include "scenario_fixture.h"
#include "core/pose.h"
#include "shell/score_screen.h"
#include "shell/drive_scenes.h"
#include "shell/drive_setup.h"

namespace {

// The folder is found from the current one, so this must be called while the process stands in its
// run folder. The score screen's scratch folder has to be left again before the last picture is
// written.
std::filesystem::path outputFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / ".." / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Presents what has been drawn and writes that presented frame, so the drawing must be finished
// before the call. The frame's width goes into the name, which keeps the two sizes apart:
// 1_pickup_320.png and 1_pickup_640.png.
void shoot(Screen& screen, const std::string& name) {
    presentFrame(screen);
    const headless::Frame& frame = headless::lastFrame();
    std::string file = (outputFolder() / (name + "_" + std::to_string(frame.width) + ".png")).string();
    headless::writePng(file, headless::frameRgb(frame), frame.width, frame.height);
}

// Draws without presenting: shoot() does that afterwards.
void driveFrame(TestGame& run) {
    drawDriveView(*run.game);
    drawDashboard(run.session, hudSceneOf(*run.game, false));
}

// Puts the cab `distance` cells before the point, facing it along an open line.
void faceFrom(TestGame& run, float x, float y, float distance) {
    // Tries the four headings a quarter turn apart and takes the first whose line to the point is
    // open. For (100, 50) at distance 14, the second heading checks (100, 50) back to (100, 36),
    // puts the cab at (100, 36) and turns it by 90 degrees.
    Pose& cab = run.cab;
    for (int turnIndex = 0; turnIndex < 4; ++turnIndex) {
        float dx = std::cos(turnIndex * 1.5707963f), dy = std::sin(turnIndex * 1.5707963f);
        bool open = true;
        // Both ends count, so a distance of 14 needs 15 open cells.
        for (float t = 0; t <= distance && open; t += 1)
            open = isOpen(mapCell(run.city, static_cast<int>(x - dx * t), static_cast<int>(y - dy * t)));
        if (!open) continue;
        // A fresh pose makes the turn start from the default heading, and it also drops any speed
        // the cab had.
        cab = Pose{};
        cab.x = x - dx * distance;
        cab.y = y - dy * distance;
        turn(cab, 90.0f * turnIndex, run.angles);
        return;
    }
    // No heading is open over the whole distance: the cab goes onto the point itself and keeps its
    // old heading and speed.
    cab.x = x;
    cab.y = y;
}

} // namespace

TEST(Screenshots, DISABLED_ADriveAtBothSizes) {
    for (int width : {320, 640}) {
        int height = width == 320 ? 200 : 480;
        TestGame run;
        scenario::startGame(run, width, height, 5);
        SessionState& session = run.session;
        Pose& cab = run.cab;
        CityMap& city = run.city;
        // Replaces the avenue city that startGame() built, and has to come before anything below
        // that reads the map.
        generateCity(city, run.randomTable, run.angles);
        run.settings.lowDetail = 0;
        applyGamma(run.screen, 1.0f);
        setupDrive(*run.game);
        markPickupSquares(session, city);
        session.running = -1;
        session.car.engineOn = -1;
        // Spots count from 1 and the array from 0. Parcels (type 10) are passed over in search of
        // a passenger; if spots 1 to 7 are all parcels, spot 8 is taken whatever it holds.
        int spot = 1;
        while (spot < 8 && session.pickups[spot - 1].passengerType == 10) ++spot;
        PickupSpot& passenger = session.pickups[spot - 1];

        // Waiting: the flashing square ahead, the arrow, label and distance, the minimap.
        faceFrom(run, passenger.pickupPoint.x, passenger.pickupPoint.y, 14);
        updateGuidanceTarget(session, cab);
        session.frameCounter = 1;
        driveFrame(run);
        shoot(run.screen, "1_pickup");

        // Aboard: greeting in the bubble, portrait, stars and a cab a little too fast for them.
        pickUp(session, city, run.randomTable, spot);
        session.smoothedSpeed = session.preferredSpeed + 0.25f;
        faceFrom(run, passenger.destination.x, passenger.destination.y, 60);
        // Set after faceFrom(), which clears the speed when it finds an open line.
        cab.vx = 0.5f;
        session.meter = 123;
        session.score = 4567;
        session.clockMinutes = 1;
        session.clockSeconds = 42.5f;
        session.car.boost = 0.4f;
        session.car.fuelUsed = 0.3f;
        session.car.engineTemp = 2.5f;
        driveFrame(run);
        shoot(run.screen, "2_aboard");

        // Rain, a crack and the comfort gauge, with the bubble gone.
        session.messageTime = -1;
        session.car.bodyDamage = 0.6f;
        session.smoothedSpeed = session.preferredSpeed - 0.2f;
        // The strides scatter the drops over the view above the dashboard, the same way on each
        // run. At 320x200 that view is 132 rows high, so drop 9 is of kind 5 and lies at (333 %
        // 320, 477 % 132) = (13, 81).
        for (int i = 0; i < 40; ++i) {
            WindshieldDrop& drop = session.drops[i];
            drop.active = -1;
            drop.dropKind = static_cast<int8_t>(1 + i % 5);
            drop.pose.x = static_cast<float>((i * 37) % width);
            drop.pose.y = static_cast<float>((i * 53) % (height - session.dashboardHeight));
        }
        session.wiperAngle = 4.2f;
        driveFrame(run);
        shoot(run.screen, "3_rain_gauge");

        // Delivered: the goodbye and the banner of stars and seconds.
        for (auto& drop : session.drops) drop.active = 0;
        // The session carries over from picture to picture, so the rain and the crack must be
        // cleared here or they would stay in the later ones.
        session.car.bodyDamage = 0;
        faceFrom(run, passenger.destination.x, passenger.destination.y, 3);
        session.tripStars = 4;
        dropOff(session, city, spot);
        driveFrame(run);
        shoot(run.screen, "4_dropoff");

        // The engine notice, then the map view.
        session.car.engineOn = 0;
        session.ratingShowTime = 0;
        session.messageTime = 0;
        driveFrame(run);
        shoot(run.screen, "5_engine_off");
        drawMapView(session, hudSceneOf(*run.game, false), frameCoins(run.drive.coins, run.randomTable));
        shoot(run.screen, "6_map");

        // The score screen, left by a key once it shows.
        session.car.engineOn = -1;
        session.totalStars = 13;
        session.totalTrips = 3;
        session.meter = 31;
        session.topSpeed = 187;
        session.running = 0;
        // The key is scheduled beforehand because runScoreScreen() returns only once it has been
        // left.
        headless::tapKeyAt(headless::nowSeconds() + 1, 28);
        // The score screen saves options.cfg into the current folder, so it runs in a scratch
        // folder that is removed afterwards.
        std::filesystem::path playFolder = std::filesystem::current_path();
        std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("cabrolix_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        runScoreScreen(*run.game);
        std::filesystem::current_path(playFolder);
        std::filesystem::remove_all(scratch);
        // The score screen has presented its own frame, so that one is written directly instead of
        // presenting again through shoot().
        const headless::Frame& frame = headless::lastFrame();
        headless::writePng((outputFolder() / ("7_score_" + std::to_string(width) + ".png")).string(),
                           headless::frameRgb(frame),
                           frame.width,
                           frame.height);
    }
}
