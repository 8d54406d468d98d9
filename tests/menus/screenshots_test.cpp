// Pictures of every menu and screen at both sizes, written as PNG files for a person to look at.
// Not part of the suite: tools/screenshots.sh runs it with the real pack and names the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "city/city_generator.h"
#include "core/angle_tables.h"
#include "core/city_map.h"
#include "key_script.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "render/camera.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "render/present.h"
#include "render/screen.h"
#include "render/sheet_layout.h"
#include "shell/menu_driver.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "test_game.h"
#include "ui/help_pages_parts.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/options_screen.h"
#include "ui/options_screen_lines.h"
#include "ui/system_screens.h"

namespace {

// Walks one game through its screens on the headless PC, from loading to the fatal error, and
// writes each as a PNG. The order in shootEverything matters: the graphics must be loaded before
// the backdrop is made from them, and the backdrop before the opening animation slides it in; the
// drive comes after the city, the angle tables and the camera. Screens that wait for a key get
// theirs queued beforehand. Still screens are shot from the displayed page, moving ones picked
// from captured frames. No picture is compared with anything; the result is for the eye.
std::string folder() {
    const char* named = std::getenv("CABROLIX_SCREENSHOTS");
    return named != nullptr ? named : "screenshots";
}

// Presents the back buffer first, because the picture is taken from the displayed page. The width
// in the name keeps the two sizes apart, as in options_320.png and options_640.png. A failed
// ASSERT returns from this helper only, so the caller goes on to the next screen.
void shoot(Screen& screen, const std::string& name) {
    presentFrame(screen);
    headless::Frame page = headless::currentPage();
    std::string path = folder() + "/" + name + "_" + std::to_string(screen.width) + ".png";
    ASSERT_TRUE(headless::writePng(path, headless::frameRgb(page), page.width, page.height)) << path;
}

// Takes the text console instead of the graphics page. It is 640 x 400 whatever the screen mode
// and its name has no width, so the second size writes the same file again.
void shootConsole(const std::string& name) {
    std::string path = folder() + "/" + name + ".png";
    ASSERT_TRUE(headless::writePng(path, headless::consoleRgb(), 640, 400)) << path;
}

// Composes the backdrop in the back buffer and then copies it, so whatever was drawn there is
// lost. Without a menu picture the backdrop is the plain fill.
void makeBackdrop(Screen& screen, GameContext& art) {
    art.menuBackdrop = createImage(screen.width, screen.height);
    drawFilledBox(*screen.backBuffer, 0, 0, screen.width - 1, screen.height - 1, colourNumber(85));
    if (art.menuPicture != nullptr) drawScaledImage(*screen.backBuffer, *art.menuPicture, -1, -1);
    putImage(*art.menuBackdrop, *screen.backBuffer, 0, 0, PutMode::Solid);
}

// Mode 4 is taken as 640x480 and other values as 320x200. Each call has records of its own, so
// nothing set for one size reaches the other.
void shootEverything(int32_t mode) {
    using namespace scan;
    headless::reset();
    resetKeys();
    TestGame records;
    Screen& screen = records.screen;
    Settings& settings = records.settings;
    GameContext& art = records.art;
    SessionState& session = records.session;
    Ui& ui = records.ui;
    screen.width = mode == 4 ? 640 : 320;
    screen.height = mode == 4 ? 480 : 200;
    setupScreen(screen, mode);
    makeDefaults(settings, records.keys, screen.mode);
    applyGamma(screen, settings.gamma);
    showHourglass(ui);
    loadGraphics(art, records.font, screen);
    shoot(screen, "loading");
    makeBackdrop(screen, art);
    // What the menu driver sets up before the first drive.
    buildAngleTables(records.angles);
    // Has to be set before the camera, which is fitted to the screen and this height.
    session.dashboardHeight = dashboardPanelRect(screen.width).height;
    setupCamera(records.camera, screen.width, screen.height, session.dashboardHeight);

    headless::setFrameCapture(true);
    runOpeningAnimation(ui);
    const auto& frames = headless::capturedFrames();
    ASSERT_GT(frames.size(), 4u) << "presents: " << headless::presentCount() << " mode " << screen.mode;
    // A quarter in, three quarters in and the last one: of 100 frames these are 25, 75 and 99. The
    // index goes into the file name, so the names change with the length of the animation.
    for (size_t i : {frames.size() / 4, frames.size() * 3 / 4, frames.size() - 1}) {
        const headless::Frame& frame = frames[i];
        std::string path = folder() + "/opening" + std::to_string(i) + "_" + std::to_string(screen.width) + ".png";
        headless::writePng(path, headless::frameRgb(frame), frame.width, frame.height);
    }
    headless::setFrameCapture(false);

    struct MenuShot {
        MenuKind kind;
        const char* name;
    };
    for (MenuShot shot : {MenuShot{MenuKind::Main, "main_menu"},
                          MenuShot{MenuKind::Arcade, "arcade_menu"},
                          MenuShot{MenuKind::SaveSlots, "save_slots"}}) {
        // The menu returns on Esc, and the shot then shows what its last pass left in the back
        // buffer.
        tapKeys({down, down, esc});
        runMenuScreen(ui, shot.kind);
        shoot(screen, shot.name);
    }
    drawOptionsPage(ui, settings, 3);
    shoot(screen, "options");
    // Enter is refused as a new binding, so the prompt stays open and the second key is there to
    // answer it.
    tapKeys({enter, up});
    promptForKey(ui, 1, "up-accelerate");
    shoot(screen, "redefine_prompt");
    // 1234 beats the 700 at the head of the default table, so the new entry is in the picture.
    insertScore(settings, 1234);
    drawScrollingBackdrop(frameOf(ui), art, ui.frameCounter);
    drawTitle(records.font, frameOf(ui), "high scores");
    // Far beyond the 152 characters of eight ordinary lines, so the table appears fully typed.
    drawHighScoreTable(records.font, frameOf(ui), settings, 1000);
    shoot(screen, "high_scores");
    for (int32_t page = 1; page <= helpPageCount; ++page) {
        drawHelpPage(ui, page);
        shoot(screen, "help" + std::to_string(page));
    }
    // A drive with the game statistics on, paused after a few seconds: the pause menu over the
    // frame and the profiling overlay in its corner.
    generateCity(records.city, records.randomTable, records.angles);
    session.mode = 1;
    resetStatistics(session);
    setClock(session, 2, 0);
    settings.showGameStats = -1;
    // Times are fixed now because runDrive blocks: pause at 5 s, the second Esc at 7 s, Enter at 9
    // s.
    const double pauseAt = headless::nowSeconds() + 5.0;
    headless::tapKeyAt(pauseAt, esc, 0.1);
    headless::tapKeyAt(pauseAt + 2.0, esc, 0.1);
    headless::tapKeyAt(pauseAt + 4.0, enter, 0.1); // past the score screen
    headless::setFrameCapture(true);
    runDrive(*records.game);
    headless::setFrameCapture(false);
    for (const headless::Frame& frame : headless::capturedFrames()) {
        double seconds = static_cast<double>(frame.timeNanos) / 1e9;
        std::string name;
        // A 20 ms window half a second before the pause; the next one lies 1.5 s after it, while
        // the menu is still open until the second Esc. If several frames fall into a window, the
        // last one written stays.
        if (seconds >= pauseAt - 0.5 && seconds < pauseAt - 0.48) name = "drive_stats";
        if (seconds >= pauseAt + 1.5 && seconds < pauseAt + 1.52) name = "pause_menu";
        if (name.empty()) continue;
        std::string path = folder() + "/" + name + "_" + std::to_string(screen.width) + ".png";
        headless::writePng(path, headless::frameRgb(frame), frame.width, frame.height);
    }
    settings.showGameStats = 0;

    // The exit screen ends the program, which the headless PC turns into an exception. Catching it
    // lets the console be shot and the fatal error run after it.
    try {
        runExitScreen(ui);
    } catch (const headless::ProgramExit&) {}
    shootConsole("exit_screen");
    try {
        reportFatalError(ui, "Out of memory (raw_data)");
    } catch (const headless::ProgramExit&) {}
    shootConsole("fatal_error");
}

// The DISABLED_ prefix makes googletest skip this unless disabled tests are asked for, so ordinary
// runs write no pictures.
TEST(Screenshots, DISABLED_EveryScreenAtBothSizes) {
    shootEverything(3);
    shootEverything(4);
}

} // namespace
