// Action slots: binding, held and released states, the key waits and the close request.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/input.h"
#include "sound/sound_state.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

constexpr int32_t upArrow = 72;
constexpr int32_t enterKey = 28;
constexpr int32_t escKey = 1;
constexpr int32_t keyS = 31;
constexpr int32_t keyZ = 44;

class ControlsTest : public ::testing::Test, public TestGame {
protected:
    // Cases of one test call this again, so the key state, the channels and what the system
    // screens keep start over here as well as in the fresh game.
    void SetUp() override {
        headless::reset();
        keys = KeyState{};
        sound = SoundState{};
        program.system = SystemScreens{};
        const int32_t defaults[19] = {72, 80, 75, 77, 28, 1, 31, 19, 17, 57, 44, 15, 35, 42, 60, 61, 62, 63, 64};
        for (int32_t slot = 1; slot <= 19; ++slot) ASSERT_TRUE(bindKey(keys, slot, defaults[slot - 1]));
    }
};

TEST_F(ControlsTest, BindingRefusesAKeyAnotherSlotHolds) {
    struct Case {
        int32_t slot;
        int32_t scancode;
        bool accepted;
    };
    const Case cases[] = {
        {3, enterKey, false}, // Select holds Enter
        {3, 75, true},        // its own key again
        {3, 0, true},         // unbinding always works...
        {4, 0, true},         // ...for two slots at once
        {3, 77, true},        // Right's old key is free now
        {0, 90, false},       // no such slots
        {20, 90, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bindKey(keys, c.slot, c.scancode), c.accepted) << c.slot << " <- " << c.scancode;
    }
    EXPECT_EQ(keys.binding[2], 77);
    EXPECT_EQ(keys.binding[3], 0);
    EXPECT_EQ(keys.binding[4], enterKey);

    keys.down[0] = -1;
    keys.wasDown[1] = -1;
    clearBindings(keys);
    for (int32_t scancode : keys.binding) EXPECT_EQ(scancode, 0);
    EXPECT_EQ(keys.down[0], -1);
    EXPECT_EQ(keys.wasDown[1], -1);
}

TEST_F(ControlsTest, HeldOnEveryPollReleasedOnlyOnce) {
    headless::pressKey(upArrow);
    for (int32_t i = 0; i < 3; ++i) {
        pollControls(ui);
        EXPECT_TRUE(isHeld(keys, Accelerate));
        EXPECT_FALSE(wasReleased(keys, Accelerate));
    }
    headless::releaseKey(upArrow);
    pollControls(ui);
    EXPECT_FALSE(isHeld(keys, Accelerate));
    EXPECT_TRUE(wasReleased(keys, Accelerate));
    pollControls(ui);
    EXPECT_FALSE(wasReleased(keys, Accelerate));

    // Down and up again between two polls: nothing to see.
    headless::pressKey(keyS);
    headless::releaseKey(keyS);
    pollControls(ui);
    EXPECT_FALSE(isHeld(keys, StartEngine));
    EXPECT_FALSE(wasReleased(keys, StartEngine));
}

TEST_F(ControlsTest, AStoredHeldRowReleasesOnTheFirstPoll) {
    keys.down[Select - 1] = -1; // as saved in the settings file
    pollControls(ui);
    EXPECT_TRUE(wasReleased(keys, Select));
}

// A damaged settings file can hold any number as a binding; none of them is ever down,
// however many keys are held (a code that wrapped into the keyboard's range would be).
TEST_F(ControlsTest, ScancodesOffTheKeyboardAreNeverDown) {
    const int32_t damaged[] = {-1, -72, 128, 128 + keyZ, 256 + keyZ, 1 << 20, INT32_MIN, INT32_MAX};
    clearBindings(keys);
    for (int32_t i = 0; i < 8; ++i) ASSERT_TRUE(bindKey(keys, i + 1, damaged[i]));
    for (int32_t scancode = 1; scancode < 128; ++scancode) {
        if (scancode != 56) headless::pressKey(scancode); // Alt with F4 would close the window
    }
    pollControls(ui);
    for (int32_t slot = 1; slot <= 8; ++slot) EXPECT_FALSE(isHeld(keys, slot)) << damaged[slot - 1];
}

TEST_F(ControlsTest, WaitAnyActionGivesTheLowestReleasedSlot) {
    headless::pressKey(enterKey);
    headless::pressKey(escKey);
    headless::releaseKeyAt(headless::nowSeconds() + 0.05, enterKey);
    headless::releaseKeyAt(headless::nowSeconds() + 0.05, escKey);
    EXPECT_EQ(waitAnyAction(ui), Select);

    headless::pressKey(keyZ);
    headless::releaseKeyAt(headless::nowSeconds() + 0.05, keyZ);
    EXPECT_EQ(waitAnyAction(ui), MapZoom);
}

TEST_F(ControlsTest, WaitAnyActionLowersStartedEffects) {
    sound.channels[4].keyOn = -1;
    sound.channels[4].startMarker = 1.0;
    sound.channels[5].keyOn = -1;
    sound.channels[5].startMarker = 0.0;
    headless::tapKeyAt(headless::nowSeconds() + 0.05, keyZ);
    waitAnyAction(ui);
    EXPECT_EQ(sound.channels[4].keyOn, 0);
}

TEST_F(ControlsTest, WaitSelectOrExit) {
    struct Case {
        bool select;
        bool exit;
        bool result;
    };
    const Case cases[] = {{true, false, true}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SetUp();
        const double at = headless::nowSeconds() + 0.05;
        if (c.select) headless::tapKeyAt(at, enterKey);
        if (c.exit) headless::tapKeyAt(at, escKey);
        headless::tapKeyAt(at - 0.04, keyS); // other keys do not end the wait
        EXPECT_EQ(waitSelectOrExit(ui), c.result);
    }
}

TEST_F(ControlsTest, WaitKeyPressTakesAnyKeyAndLeavesTheStatesAlone) {
    headless::pressKey(keyS); // pending before the wait: discarded
    headless::releaseKey(keyS);
    keys.down[0] = -1;
    headless::pressKeyAt(headless::nowSeconds() + 0.05, 88); // F12, bound to nothing
    EXPECT_EQ(waitKeyPress(ui), 88);
    EXPECT_EQ(keys.down[0], -1);
}

TEST_F(ControlsTest, TheCloseRequestEndsTheProgramFromAPoll) {
    // Three typed keys ahead of the request: the reader gives one key per poll.
    headless::pressKey(keyS);
    headless::pressKey(keyZ);
    headless::pressKey(upArrow);
    headless::requestClose();
    for (int32_t i = 0; i < 3; ++i) EXPECT_NO_THROW(pollControls(ui)) << i;
    EXPECT_THROW(pollControls(ui), headless::ProgramExit);
}

TEST_F(ControlsTest, TheCloseRequestEndsAWaitForAKeyWithoutBinding) {
    headless::requestClose();
    EXPECT_THROW(waitKeyPress(ui), headless::ProgramExit);
    EXPECT_EQ(keys.binding[0], upArrow);
}

} // namespace
