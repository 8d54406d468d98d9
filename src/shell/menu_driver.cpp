// The menu driver: loads the game once, then runs the main menu for ever.
#include "shell/menu_driver.h"
#include "garage/garage.h"
#include "shell/career.h"
#include "render/camera.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "core/random_table.h"
#include "sound/sound_state.h"
#include "ui/help_pages.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/options_screen.h"
#include "ui/system_screens.h"

namespace {
void gameSetUp(GameContext& context) {
    seed(randomTable, generalRandomSource, clockSeconds());
    buildAngleTables(angleTables);
    buildGarageEntries(context);
    context.menuBackdrop = createImage(screen.width, screen.height);
    if (context.menuBackdrop == nullptr) reportFatalError("Out of memory (menu backdrop)");
    Image& buffer = *backBuffer();
    drawFilledBox(buffer, 0, 0, buffer.width - 1, buffer.height - 1, colourNumber(85));
    if (context.menuPicture != nullptr) drawScaledImage(*context.menuPicture, -1, -1);
    putImage(*context.menuBackdrop, buffer, 0, 0, PutMode::Solid);
}

void runArcadeDrive(GameContext& context, int32_t minutes, bool& returning) {
    screenTransition(Cover);
    returning = true;
    showHourglass();
    generateCity(cityMap);
    session.mode = 1;
    resetStatistics(session);
    session.car.turboStage = 1; // an arcade cab always has the first turbo
    setClock(session, minutes, 0);
    playMusic(soundState, floorToInt(generalRandom(generalRandomSource) * 7.0) + 1);
    runDrive(context);
    playMusic(soundState, 2);
}

void runArcadeMenu(GameContext& context, bool& returning) {
    switch (runMenuScreen(context, MenuKind::Arcade)) {
    case 1: runArcadeDrive(context, 2, returning); break;
    case 2: runArcadeDrive(context, 3, returning); break;
    case 3:
        screenTransition(Cover);
        returning = true;
        runHighScoreScreen(context);
        break;
    default: break; // "return": the main menu is drawn again without a transition
    }
}
} // namespace

void runMenuDriver(GameContext& context) {
    showHourglass();
    loadGraphics(context);
    setupCamera(camera);
    gameSetUp(context);
    playMusic(soundState, 1);
    silenceEffects(soundState);
    runOpeningAnimation(context);

    bool returning = false;
    for (;;) {
        if (returning) {
            silenceEffects(soundState);
            putImage(*backBuffer(), *context.menuBackdrop, 0, 0, PutMode::Solid);
            screenTransition(Reveal);
            returning = false;
        }
        switch (runMenuScreen(context, MenuKind::Main)) {
        case 1: runArcadeMenu(context, returning); break;
        case 2:
            screenTransition(Cover);
            returning = true;
            runCareer(context);
            break;
        case 3:
            screenTransition(Cover);
            returning = true;
            runOptionsScreen(context);
            break;
        case 4:
            screenTransition(Cover);
            returning = true;
            runHelpPages(context, 1);
            break;
        case 5: screenTransition(Cover); runExitScreen();
        default: break;
        }
    }
}
