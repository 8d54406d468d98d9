// A career whose slot cannot be written: "Save and exit" and the close request keep the player
// in the garage with the career in memory until a save succeeds; a close request in the middle
// of a drive says on the exit screen that the career was not kept; and a damaged slot that
// cannot be moved aside is never saved over.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "garage/garage.h"
#include "garage/save_slot.h"
#include "scenario_arcade/scenario_fixture.h"
#include "settings/private_folder.h"
#include "shell/career.h"
#include "ui/system_screens.h"

namespace {
bool folderReadOnly = false;
} // namespace

// Stands in for the C library's rename in this program: with the flag set, moving a file to a
// ".damaged" name fails as in a read-only folder, so that a damaged slot cannot be moved aside.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (folderReadOnly && std::strstr(to, ".damaged") != nullptr) {
        errno = EROFS;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

namespace fs = std::filesystem;
constexpr int32_t keyEsc = 1, keyEnter = 28;
constexpr int32_t keyUp = 72, keyLeft = 75, keyRight = 77, keyDown = 80;
// Where the save of slot 3 writes first: a folder there makes every save of the slot fail.
const char* const blockedTemporary = "career3.sav.tmp";

void tapAt(double& at, int32_t scancode, double gap = 1.0) {
    at += gap;
    headless::tapKeyAt(at, scancode);
}

// The garage's speech bubble with one of its longest messages, which reach the screen's left
// edge: the bubble's fill on row 146 and its border on row 147 (320x200).
bool showsLongBubble(const headless::Frame& frame) {
    return frame.pixels[146 * 320 + 2] == 1 && frame.pixels[147 * 320 + 2] == 255;
}

// The game in the slot menu; slot 3 is picked, and in the garage the code for money is typed.
// Returns the time the garage is ready for more keys.
double enterSlotThreeWithMoney(TestGame& run) {
    scenario::startGame(run, 320, 200, 17);
    buildGarageEntries(run.art);
    run.game->career.cityBuilder = scenario::buildAvenueCareerCity;
    run.session = SessionState{};
    run.session.dashboardHeight = 68;
    headless::setTimeLimit(headless::nowSeconds() + 300);
    double at = headless::nowSeconds() + 2.0;
    tapAt(at, keyDown);
    tapAt(at, keyDown);
    tapAt(at, keyEnter);
    at += 4.0;
    for (int32_t key : {keyRight, keyRight, keyUp, keyLeft, keyDown, keyLeft, keyUp, keyDown}) tapAt(at, key);
    return at;
}

// Frames that show the long bubble between two moments.
size_t longBubbles(double from, double to = 1e9) {
    size_t count = 0;
    for (const headless::Frame& frame : headless::capturedFrames()) {
        const double at = static_cast<double>(frame.timeNanos) / 1e9;
        if (at > from && at < to && showsLongBubble(frame)) ++count;
    }
    return count;
}

class FailedCareerSave : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        folderReadOnly = false;
        clean();
    }
    void TearDown() override {
        headless::setPresentHook({});
        headless::setFrameCapture(false);
        folderReadOnly = false;
        clean();
    }
    static void clean() {
        fs::remove_all(blockedTemporary);
        for (const char* name : {"career3.sav", "career3.sav.damaged"}) fs::remove(name);
    }
};

TEST_F(FailedCareerSave, SaveAndExitStaysInTheGarageUntilTheCareerIsSaved) {
    fs::create_directory(blockedTemporary);
    double at = enterSlotThreeWithMoney(*this);
    tapAt(at, keyEsc, 2.0); // "Save and exit": the save fails
    const double firstTry = at;
    // The player makes room (Up only marks the moment with a frame), and tries again.
    tapAt(at, keyUp, 3.0);
    const double roomMade = at;
    headless::setPresentHook([roomMade] {
        if (headless::nowSeconds() > roomMade) fs::remove_all(blockedTemporary);
    });
    tapAt(at, keyEsc, 2.0);
    const double secondTry = at;
    headless::setFrameCapture(true);
    runCareer(*game);
    EXPECT_GE(headless::nowSeconds(), secondTry) << "the garage was left by the save that failed";
    EXPECT_EQ(longBubbles(0.0, firstTry), 0u) << "a long message before the save";
    EXPECT_GT(longBubbles(firstTry), 0u) << "the garage did not say the career was not saved";

    CareerSave saved;
    ASSERT_EQ(loadSlot(3, saved), SlotLoad::Loaded) << "the retry did not save the career";
    EXPECT_EQ(saved.score, 10000) << "the career in memory was not the one saved";
    EXPECT_EQ(saved.totalStars, 99);
}

TEST_F(FailedCareerSave, TheCloseRequestInTheGarageWaitsForASave) {
    fs::create_directory(blockedTemporary);
    // The garage draws a frame only after an action: Up marks the two moments with one.
    double at = enterSlotThreeWithMoney(*this);
    tapAt(at, keyUp, 2.0);
    const double ready = at;
    tapAt(at, keyUp, 4.0);
    const double roomMade = at;
    int32_t closes = 0;
    headless::setPresentHook([&closes, ready, roomMade] {
        const double now = headless::nowSeconds();
        if (closes == 0 && now > ready) {
            ++closes;
            headless::requestClose(); // refused: the career cannot be saved
        } else if (closes == 1 && now > roomMade) {
            ++closes;
            fs::remove_all(blockedTemporary);
            headless::requestClose();
        }
    });
    headless::setFrameCapture(true);
    int32_t code = -1;
    try {
        runCareer(*game);
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(closes, 2) << "the first close request ended the program";
    EXPECT_GT(longBubbles(ready), 0u) << "the garage did not say the career was not saved";
    CareerSave saved;
    ASSERT_EQ(loadSlot(3, saved), SlotLoad::Loaded);
    EXPECT_EQ(saved.score, 10000);
}

TEST_F(FailedCareerSave, TheExitScreenSaysWhenTheCareerWasNotKept) {
    double at = enterSlotThreeWithMoney(*this);
    tapAt(at, keyEnter); // "Go to work", where the code left the selection
    bool closed = false;
    headless::setPresentHook([this, &closed] {
        if (!closed && session.running) {
            closed = true;
            fs::create_directory(blockedTemporary);
            headless::requestClose();
        }
    });
    int32_t code = -1;
    try {
        runCareer(*game);
    } catch (const headless::ProgramExit& exit) {
        code = exit.code;
    }
    ASSERT_TRUE(closed) << "the drive did not start";
    // A career the disk refused ends the program as a failure.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(headless::rowText(21).rfind("Your career could not be saved", 0), 0u) << headless::rowText(21);
    CareerSave saved;
    EXPECT_EQ(loadSlot(3, saved), SlotLoad::Missing);
}

TEST_F(FailedCareerSave, ADamagedSlotThatCannotBeMovedAsideIsNeverSavedOver) {
    std::ofstream("career3.sav", std::ios::binary) << "damaged career";
    folderReadOnly = true;
    double at = enterSlotThreeWithMoney(*this);
    tapAt(at, keyEsc, 2.0);
    headless::setFrameCapture(true);
    runCareer(*game);
    folderReadOnly = false;
    std::ifstream in("career3.sav", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged career");
    EXPECT_FALSE(fs::exists("career3.sav.damaged"));
    EXPECT_GT(longBubbles(0.0), 0u) << "the garage did not say this career will not be saved";
}

} // namespace
