// The golden demos' scripts and the headless runs that play them.
#include "demos/demo_scripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "garage/save_slot.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"

namespace {

constexpr int32_t keyOne = 2, keyTwo = 3, keyEsc = 1, keyEnter = 28, keyS = 31, keyW = 17, keyH = 35, keyR = 19;
constexpr int32_t keyTab = 15, keySpace = 57, keyF3 = 61;
constexpr int32_t keyUp = 72, keyDown = 80, keyLeft = 75, keyRight = 77;

void tap(double& at, int32_t scancode, double gapAfter = 0.5, double hold = 0.1) {
    headless::tapKeyAt(at, scancode, hold);
    at += gapAfter;
}
void hold(double& at, int32_t scancode, double seconds, double gapAfter = 0.0) {
    headless::tapKeyAt(at, scancode, seconds);
    at += seconds + gapAfter;
}
void holdBoth(double& at, int32_t a, int32_t b, double seconds) {
    headless::tapKeyAt(at, a, seconds);
    headless::tapKeyAt(at, b, seconds);
    at += seconds;
}

// Engine, away, a bend each way, the wipers, the map view and back, the handbrake and the overlay.
void drive(double& at) {
    tap(at, keyS, 0.5);
    hold(at, keyUp, 3.0);
    holdBoth(at, keyUp, keyLeft, 0.8);
    hold(at, keyUp, 1.5);
    tap(at, keyW, 0.3);
    holdBoth(at, keyUp, keyRight, 1.2);
    tap(at, keyTab, 1.0);
    tap(at, keyTab, 0.3);
    hold(at, keySpace, 0.6);
    tap(at, keyF3, 0.5);
    holdBoth(at, keyUp, keyLeft, 1.0);
    tap(at, keyF3, 0.3);
}

void arcadeAt320ByNight(double& at) {
    // When the questions are answered seeds the city, the traffic and the weather: from this
    // moment the rain comes 12 s into the drive.
    at += 1.35;
    tap(at, keyOne, 0.5);   // the FM synthesizer
    tap(at, keyOne, 9.0);   // 320x200; then the opening animation
    tap(at, keyEnter);      // "arcade mode"
    tap(at, keyEnter, 6.0); // "play 2 min.": cover, the city, the reveal
    // Out of the driveway and left onto the avenue, then along it into the rain and the storm.
    tap(at, keyS, 0.5);
    hold(at, keyUp, 1.6);
    holdBoth(at, keyUp, keyLeft, 1.7);
    hold(at, keyUp, 5.0);
    hold(at, keyDown, 1.5, 1.0);
    tap(at, keyW, 0.5); // the wipers
    hold(at, keyUp, 2.5);
    hold(at, keyDown, 1.0, 2.0);
    tap(at, keyTab, 2.0); // the map view, and back
    tap(at, keyTab, 1.0);
    tap(at, keyF3, 0.5); // the overlay
    hold(at, keyUp, 3.0);
    hold(at, keyDown, 1.0, 1.0);
    tap(at, keyF3, 0.5);
    holdBoth(at, keyUp, keyRight, 1.5);
    hold(at, keyUp, 3.0);
    hold(at, keyDown, 1.5, 3.0);
    tap(at, keyEsc, 2.0);   // the pause menu
    tap(at, keyEsc, 3.0);   // "end game"
    tap(at, keyEnter, 4.0); // past the score screen
    tap(at, keyEsc, 1.0);   // the main menu's way back: the exit screen
}

void arcadeAt640ByDay(double& at) {
    tap(at, keyTwo, 0.5); // the PC speaker
    tap(at, keyTwo, 9.0); // 640x480; then the opening animation
    // "options": the time of day flipped to day.
    tap(at, keyDown);
    tap(at, keyDown);
    tap(at, keyEnter, 6.0);
    tap(at, keyDown);
    tap(at, keyDown);
    tap(at, keyDown);
    tap(at, keyEnter);
    tap(at, keyEsc, 6.0);
    tap(at, keyEnter);      // "arcade mode"
    tap(at, keyEnter, 6.0); // "play 2 min."
    drive(at);
    tap(at, keyEsc, 2.0); // the pause menu, and on for a little
    tap(at, keyDown, 0.5);
    tap(at, keyUp, 0.5);
    tap(at, keyEnter, 2.0); // "continue"
    tap(at, keyEsc, 2.0);
    tap(at, keyEsc, 3.0); // "end game"
    tap(at, keyEnter, 4.0);
    tap(at, keyEsc, 1.0);
}

void careerDriveHome(double& at) {
    tap(at, keyOne, 0.5);
    tap(at, keyOne, 9.0);
    // "career mode", "save 1", then "Go to work" in the garage.
    tap(at, keyDown);
    tap(at, keyEnter, 5.0);
    tap(at, keyEnter, 6.0);
    tap(at, keyEnter, 8.0);
    // Out of the driveway, the handbrake, then reverse with the way home asked for: the drive
    // ends as the cab backs in.
    tap(at, keyS, 0.5);
    hold(at, keyUp, 1.5);
    hold(at, keySpace, 0.8, 0.3);
    tap(at, keyR, 0.3);
    tap(at, keyH, 0.5);
    hold(at, keyUp, 2.6, 4.0);
    tap(at, keyEsc, 4.0); // leave the garage: the career is saved
    tap(at, keyEsc, 1.0); // the exit screen
}

ScriptRun runGame(const std::vector<std::string>& arguments, double limit) {
    headless::setToday(1, 4, 2027);
    headless::setFreeMemoryBytes(64ull << 20);
    headless::setTimeLimit(limit);
    std::vector<std::string> words{"cabrolix"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ScriptRun run;
    const std::unique_ptr<Game> game = makeGame();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        run.exitCode = gameMain(static_cast<int>(words.size()), argv.data(), *game);
    } catch (const headless::ProgramExit& exit) {
        run.exitCode = exit.code;
    } catch (const headless::TimeLimitReached&) {
        run.exitCode = -2;
    }
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    run.endedAt = headless::nowSeconds();
    run.scriptDone = headless::scriptDone();
    return run;
}

void removeCareers() {
    for (int32_t slot = 1; slot <= 4; ++slot) std::remove(slotFileName(slot).c_str());
}

} // namespace

const std::vector<DemoScript>& goldenDemoScripts() {
    static const std::vector<DemoScript> scripts = {
        {"arcade_320_night_rain", arcadeAt320ByNight},
        {"arcade_640_day", arcadeAt640ByDay},
        {"career_home", careerDriveHome},
    };
    return scripts;
}

ScriptRun runScript(const DemoScript& script, const std::vector<std::string>& arguments) {
    removeCareers();
    headless::reset();
    double at = 0.5;
    script.keys(at);
    const ScriptRun run = runGame(arguments, at + 60.0);
    removeCareers();
    return run;
}

void resetMachine() { headless::reset(); }

ScriptRun runWithoutKeys(const std::vector<std::string>& arguments, double limitSeconds) {
    return runGame(arguments, limitSeconds);
}
