// The frame's bundles, made from the records.
#include "shell/drive_scenes.h"

#include "render/floor_sky.h"
#include "render/world_view.h"

// Gathers values from the game's records into the bundles that the simulation, the world view and
// the HUD take as arguments. The bundles are built afresh at each call, so a caller gets the
// settings and session as they stand at that moment. drawDriveView goes one step further: it
// builds the view's scene and draws it into the back buffer, which must exist by then.
DriveWorld driveWorldOf(Game& game) {
    ProgramRecords& program = game.program;
    DriveRecords& drive = game.drive;
    return DriveWorld{drive.session, drive.cab, drive.city, program.randomTable, program.sound, program.angles};
}

DriveFrame driveFrameOf(const Game& game) {
    const ProgramRecords& program = game.program;
    DriveFrame frame;
    frame.step = fpsScale(program.fps);
    frame.fps = program.fps.fps;
    frame.simplifiedControls = optionOn(program.settings.simplifiedControls);
    frame.weather = optionOn(program.settings.weather);
    frame.daytime = optionOn(program.settings.daytime);
    frame.screenWidth = program.screen.width;
    frame.screenHeight = program.screen.height;
    return frame;
}

ViewScene viewSceneOf(Game& game) {
    ProgramRecords& program = game.program;
    DriveRecords& drive = game.drive;
    const SessionState& session = drive.session;
    ViewScene scene;
    scene.view = viewPoseOf(drive.cab, program.angles);
    scene.fov = fieldOfView(program.screen.width, program.screen.height);
    scene.day = optionOn(program.settings.daytime);
    scene.lowDetail = optionOn(program.settings.lowDetail);
    scene.lightning = session.lightning != 0;
    // The limit is strict: with the engine on, damage of 0.29 leaves the headlights lit and 0.3
    // puts them out.
    scene.headlights = session.car.engineOn != 0 && session.car.bodyDamage < 0.3f;
    scene.pickupColour = pickupFlashColour(session);
    scene.coins = frameCoins(drive.coins, program.randomTable);
    return scene;
}

HudScene hudSceneOf(Game& game, bool handbrakeHeld) {
    ProgramRecords& program = game.program;
    DriveRecords& drive = game.drive;
    // The values go in by position, so their order must match the fields of HudScene; two of the
    // three neighbouring bools could be swapped without a compile error.
    return HudScene{*program.screen.backBuffer,
                    program.font,
                    program.art,
                    drive.cab,
                    drive.city,
                    handbrakeHeld,
                    optionOn(program.settings.showGameStats),
                    optionOn(program.settings.lowDetail),
                    pickupFlashColour(drive.session)};
}

void drawDriveView(Game& game) {
    ProgramRecords& program = game.program;
    drawView(viewSceneOf(game),
             game.drive.city,
             program.camera,
             program.art,
             program.angles,
             game.drive.view,
             *program.screen.backBuffer);
}
