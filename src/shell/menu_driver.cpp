// The menu driver: loads the game once, then runs the main menu for ever.
#include "shell/menu_driver.h"
#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/numeric.h"
#include "core/random_table.h"
#include "garage/garage.h"
#include "platform/services.h"
#include "render/camera.h"
#include "render/graphics_pack.h"
#include "render/screen.h"
#include "render/sheet_layout.h"
#include "shell/career.h"
#include "shell/demos.h"
#include "sound/sound_state.h"
#include "ui/help_pages.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/options_screen.h"
#include "ui/system_screens.h"

namespace {
// Runs after the graphics are loaded, because it draws the menu picture. The backdrop is composed
// in the frame and then copied out, so whatever the frame held before is lost.
void gameSetUp(Game& game) {
    ProgramRecords& program = game.program;
    GameContext& context = program.art;
    seed(program.randomTable, program.general, clockSeconds(game.ui.clock));
    buildAngleTables(program.angles);
    buildGarageEntries(context);
    context.menuBackdrop = createImage(program.screen.width, program.screen.height);
    if (context.menuBackdrop == nullptr) reportFatalError(game.ui, "Out of memory (menu backdrop)");
    Image& buffer = frameOf(game.ui);
    // The corners are inclusive, hence the -1: a 320x200 frame is filled to 319, 199. The fill
    // comes first so that it still shows when there is no menu picture.
    drawFilledBox(buffer, 0, 0, buffer.width - 1, buffer.height - 1, colourNumber(85));
    if (context.menuPicture != nullptr) drawScaledImage(buffer, *context.menuPicture, -1, -1);
    putImage(*context.menuBackdrop, buffer, 0, 0, PutMode::Solid);
}

// Covers the screen before the city is built, and sets returning so that the main menu's loop
// restores its backdrop afterwards. Mode 1 is what makes the pause menu offer "end game" instead
// of the career's paid tow.
void runArcadeDrive(Game& game, int32_t minutes, bool& returning) {
    ProgramRecords& program = game.program;
    SessionState& session = game.drive.session;
    screenTransition(game.ui, Cover);
    returning = true;
    showHourglass(game.ui);
    noteDemoCity(game);
    generateCity(game.drive.city, program.randomTable, program.angles);
    session.mode = 1;
    resetStatistics(session);
    session.car.turboStage = 1; // an arcade cab always has the first turbo
    setClock(session, minutes, 0);
    // A draw of 0.5 gives 3.5, floored to 3, so piece 4 plays. Draws from 0 up to but not
    // including 1 give pieces 1 to 7, the range nextMusic cycles through.
    playMusic(program.sound, floorToInt(generalRandom(program.general) * 7.0) + 1);
    runDrive(game);
    playMusic(program.sound, 2);
}

void runArcadeMenu(Game& game, bool& returning) {
    switch (runMenuScreen(game.ui, MenuKind::Arcade)) {
    case 1: runArcadeDrive(game, 2, returning); break;
    case 2: runArcadeDrive(game, 3, returning); break;
    case 3:
        screenTransition(game.ui, Cover);
        returning = true;
        runHighScoreScreen(game.ui, game.program.settings);
        break;
    default: break; // "return": the main menu is drawn again without a transition
    }
}
} // namespace

// The order matters: the dashboard height follows from the screen width and must be stored before
// the camera set-up takes it, and the set-up at the end needs the loaded pack.
void loadGame(Game& game) {
    ProgramRecords& program = game.program;
    showHourglass(game.ui);
    loadGraphics(program.art, program.font, program.screen);
    game.drive.session.dashboardHeight = dashboardPanelRect(program.screen.width).height;
    setupCamera(program.camera, program.screen.width, program.screen.height, game.drive.session.dashboardHeight);
    gameSetUp(game);
}

void runMenuDriver(Game& game) {
    ProgramRecords& program = game.program;
    Ui& ui = game.ui;
    loadGame(game);
    playMusic(program.sound, 1);
    silenceEffects(program.sound);
    runOpeningAnimation(ui);

    bool returning = false;
    for (;;) {
        // False on the first pass, so the first menu comes up without a transition after the
        // opening animation. Later it is true only when a choice covered the screen.
        if (returning) {
            silenceEffects(program.sound);
            // The backdrop has to be back in the frame before the reveal, since the screen that
            // just ended drew over it.
            putImage(frameOf(ui), *program.art.menuBackdrop, 0, 0, PutMode::Solid);
            screenTransition(ui, Reveal);
            returning = false;
        }
        switch (runMenuScreen(ui, MenuKind::Main)) {
        case 1: runArcadeMenu(game, returning); break;
        case 2:
            screenTransition(ui, Cover);
            returning = true;
            runCareer(game);
            break;
        case 3:
            screenTransition(ui, Cover);
            returning = true;
            runOptionsScreen(ui, program.settings);
            break;
        case 4:
            screenTransition(ui, Cover);
            returning = true;
            runHelpPages(ui, 1);
            break;
        case 5: screenTransition(ui, Cover); runExitScreen(ui);
        default: break;
        }
    }
}
