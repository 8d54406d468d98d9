// The holds of the page's touch controls and the browser's gamepads: each presses the key bound
// to its action, two on one key press it once, and a key redefined while held is still let go.
#include <gtest/gtest.h>

#include "platform/devices/keyboard.h"
#include "platform/devices/scancodes.h"
#include "platform/input.h"
#include "platform/web/web_pad.h"

TEST(WebPad, SourcesPressTheBoundKeysAndLetGoOfWhatTheyPressed) {
    keyboardReleaseAll();
    setPadKey(Accelerate, scan::Up);
    setPadKey(StartEngine, scan::S);
    // A touch control and a pad's trigger on one action: the key goes up when both let go.
    webPadHold(1, Accelerate, true);
    webPadHold(4096 + 7, Accelerate, true);
    EXPECT_TRUE(keyboardIsDown(scan::Up));
    webPadHold(1, Accelerate, false);
    EXPECT_TRUE(keyboardIsDown(scan::Up));
    webPadHold(4096 + 7, Accelerate, false);
    EXPECT_FALSE(keyboardIsDown(scan::Up));

    // Redefined while held: the source lets go of the key it pressed, and presses the new one next.
    webPadHold(2, StartEngine, true);
    EXPECT_TRUE(keyboardIsDown(scan::S));
    setPadKey(StartEngine, scan::E);
    webPadHold(2, StartEngine, true); // held on: nothing new
    EXPECT_FALSE(keyboardIsDown(scan::E));
    webPadHold(2, StartEngine, false);
    EXPECT_FALSE(keyboardIsDown(scan::S));
    webPadHold(2, StartEngine, true);
    EXPECT_TRUE(keyboardIsDown(scan::E));
    webPadHold(2, StartEngine, false);

    // An unbound action presses nothing; the questions' digits are fixed keys.
    setPadKey(Wiper, 0);
    webPadHold(3, Wiper, true);
    webPadHold(3, Wiper, false);
    webPadHoldKey(5, scan::Digit1, true);
    EXPECT_TRUE(keyboardIsDown(scan::Digit1));
    webPadHoldKey(5, scan::Digit1, false);
    EXPECT_FALSE(keyboardIsDown(scan::Digit1));
    keyboardReleaseAll();
}

TEST(WebPad, AnUnpluggedPadLetsGoOfItsKeysAndNoOneElses) {
    keyboardReleaseAll();
    setPadKey(Accelerate, scan::Up);
    setPadKey(TurnLeft, scan::Left);
    setPadKey(Handbrake, scan::Space);
    webPadHold(4096 + 7, Accelerate, true); // pad 0's trigger
    webPadHold(4096 + 32, TurnLeft, true);  // pad 0's stick
    webPadHold(4160 + 2, Handbrake, true);  // pad 1's X
    webPadHold(9, Accelerate, true);        // a finger on the gas
    webPadLetGo(4096, 4159);
    EXPECT_TRUE(keyboardIsDown(scan::Up)); // the finger still holds it
    EXPECT_FALSE(keyboardIsDown(scan::Left));
    EXPECT_TRUE(keyboardIsDown(scan::Space));
    webPadHold(9, Accelerate, false);
    EXPECT_FALSE(keyboardIsDown(scan::Up));
    webPadLetGo(INT32_MIN, INT32_MAX);
    EXPECT_FALSE(keyboardIsDown(scan::Space));
    keyboardReleaseAll();
}
