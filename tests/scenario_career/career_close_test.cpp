// Closing the window in the middle of a career: the exit screen ends the program, and the career
// must come back from its slot as it stood, purchases included.
#include <gtest/gtest.h>

#include <cstdio>

#include "garage/garage.h"
#include "shell/career.h"
#include "garage/save_slot.h"
#include "scenario_arcade/scenario_fixture.h"
#include "settings/private_folder.h"
#include "ui/system_screens.h"

namespace {

constexpr int32_t keyEsc = 1, keyEnter = 28;
constexpr int32_t keyUp = 72, keyLeft = 75, keyRight = 77, keyDown = 80;

void tapAt(double& at, int32_t scancode, double gap = 1.0) {
    at += gap;
    headless::tapKeyAt(at, scancode);
}

// Slot 3, the code for money, turbo stage 2 bought; then the close request arrives at once.
int32_t closeInTheGarageAfterABuy(TestGame& run) {
    scenario::startGame(run, 320, 200, 17);
    buildGarageEntries(run.art);
    run.game->career.cityBuilder = scenario::buildAvenueCareerCity;
    headless::setTimeLimit(headless::nowSeconds() + 300);
    double at = headless::nowSeconds() + 2.0;
    tapAt(at, keyDown);
    tapAt(at, keyDown);
    tapAt(at, keyEnter);
    at += 4.0;
    for (int32_t key : {keyRight, keyRight, keyUp, keyLeft, keyDown, keyLeft, keyUp, keyDown}) tapAt(at, key);
    tapAt(at, keyLeft);
    tapAt(at, keyEnter);
    tapAt(at, keyEsc, 30.0); // only reached if the close request were lost
    bool closed = false;
    const SessionState& session = run.session;
    headless::setPresentHook([&closed, &session] {
        if (!closed && session.car.turboStage == 2) {
            closed = true;
            headless::requestClose();
        }
    });
    int32_t code = -1;
    try {
        runCareer(*run.game);
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    headless::setPresentHook({});
    return code;
}

TEST(CareerClose, TheCloseRequestKeepsTheCareerInItsSlot) {
    std::remove(slotFileName(3).c_str());
    {
        TestGame run;
        ASSERT_EQ(closeInTheGarageAfterABuy(run), 0) << "the close request did not end the program";
    }

    CareerSave saved;
    ASSERT_EQ(loadSlot(3, saved), SlotLoad::Loaded) << "the career was lost with the window";
    EXPECT_EQ(saved.score, 10000 - 400);
    EXPECT_EQ(saved.turboStage, 2);
    EXPECT_EQ(saved.totalStars, 99);

    // Once the career is over, leaving the program from the menus writes no slot.
    std::remove(slotFileName(3).c_str());
    TestGame restarted;
    scenario::startGame(restarted, 320, 200, 17);
    double at = headless::nowSeconds() + 2.0;
    tapAt(at, keyEsc);
    try {
        runCareer(*restarted.game); // the slot menu's "return"
        runExitScreen(restarted.ui);
    } catch (const headless::ProgramExit&) {}
    EXPECT_EQ(loadSlot(3, saved), SlotLoad::Missing);
}

} // namespace
