// Key state by scancode, the key reader's strings, events and the close request.
#include <gtest/gtest.h>

#include "platform/devices/keyboard.h"
#include "platform/devices/scancodes.h"
#include "platform/headless/headless.h"
#include "platform/input.h"

namespace {

// Feeds presses and releases to the keyboard and checks the three views a program has of them:
// text from readKey, events from readEvent and held keys from keyDown. Text and events wait in
// separate queues, so reading one leaves the other alone. An empty string from readKey means that
// no text is waiting. The keyboard state is global and is reset before each test.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(Keyboard, ReaderStringsForOrdinaryAndExtendedKeys) {
    struct Case {
        int32_t scancode;
        bool extended;
        bool shift;
        bool control;
        bool alt;
        std::string expected;
    };
    // Arrows and function keys give two bytes, 0xFF and a code, such as 0x48 (72, its scancode)
    // for the grey Up key. Modifiers pressed alone give no text.
    const Case cases[] = {
        {scan::Digit1, false, false, false, false, "1"},
        {scan::Digit1, false, true, false, false, "!"},
        {scan::A, false, false, false, false, "a"},
        {scan::A, false, true, false, false, "A"},
        {scan::A, false, false, true, false, "\x01"},
        {scan::Enter, false, false, false, false, "\r"},
        {scan::Escape, false, false, false, false, "\x1B"},
        {scan::Space, false, false, false, false, " "},
        {scan::Backslash, false, true, false, false, "|"},
        {scan::Up, true, false, false, false, "\xFF\x48"},
        {scan::Down, true, false, false, false, "\xFF\x50"},
        {scan::Left, true, false, false, false, "\xFF\x4B"},
        {scan::Right, true, false, false, false, "\xFF\x4D"},
        {scan::Up, false, false, false, false, "8"}, // the keypad twin with Num Lock on
        {scan::F1, false, false, false, false, "\xFF;"},
        {scan::F12, false, false, false, false, "\xFF\x58"},
        {scan::F4,
         false,
         false,
         false,
         true,
         "\xFF"
         "k"},
        {scan::X, false, false, false, true, "\xFF\x2D"},
        {scan::Enter, true, false, false, false, "\r"},
        {scan::LeftShift, false, false, false, false, ""},
        {scan::Control, true, false, false, false, ""},
        {scan::Alt, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyReaderText(c.scancode, c.extended, c.shift, c.control, c.alt), c.expected)
            << "scancode " << c.scancode;
    }
}

TEST_F(Keyboard, PressesQueueTextAndEventsInOrder) {
    keyboardPress(scan::LeftShift, false, false);
    keyboardPress(scan::H, false, false);
    keyboardRelease(scan::LeftShift, false);
    keyboardPress(scan::I, false, false);
    keyboardPress(scan::I, false, true); // typematic repeat
    keyboardPress(scan::Up, true, false);
    // Shift is applied at the moment of the press: it was down for H and up again before I.
    EXPECT_EQ(readKey(), "H");
    EXPECT_EQ(readKey(), "i");
    EXPECT_EQ(readKey(), "i");
    EXPECT_EQ(readKey(), "\xFF\x48");
    EXPECT_EQ(readKey(), "");

    InputEvent event;
    std::vector<int32_t> scancodes;
    while (readEvent(event)) {
        EXPECT_EQ(event.type, 1);
        scancodes.push_back(event.scancode);
    }
    // Five events for four texts: Shift makes an event without text, the repeat counts again, and
    // the release of Shift adds nothing. The grey arrow appears as plain 72, without the 0xFF of
    // its text.
    EXPECT_EQ(scancodes, (std::vector<int32_t>{42, 35, 23, 23, 72}));
}

TEST_F(Keyboard, HeldStateCoversBothTwinsAndOnlyRealScancodes) {
    keyboardPress(scan::Up, true, false);  // grey arrow
    keyboardPress(scan::Up, false, false); // keypad 8
    keyboardRelease(scan::Up, true);
    EXPECT_TRUE(keyDown(72)); // the keypad key is still held
    keyboardRelease(scan::Up, false);
    EXPECT_FALSE(keyDown(72));
    for (int32_t outside : {-1, 0, 128, 255, 100000}) EXPECT_FALSE(keyDown(outside)) << outside;
    // Empties the text left by the two Up presses, so the last check sees only what scancode 300
    // might add.
    while (!readKey().empty()) {}
    keyboardPress(300, false, false); // ignored, no fault
    EXPECT_EQ(readKey(), "");
}

TEST_F(Keyboard, CloseRequestFromAltF4AndFromTheWindow) {
    headless::pressKey(scan::Alt);
    headless::pressKey(scan::F4);
    headless::releaseKey(scan::F4);
    headless::releaseKey(scan::Alt);
    headless::requestClose();
    std::string first = readKey();
    ASSERT_EQ(first.size(), 2u);
    // char may be signed, and 0xFF would then compare as -1; hence the cast.
    EXPECT_EQ(static_cast<uint8_t>(first[0]), 255);
    EXPECT_EQ(first[1], 107);
    EXPECT_EQ(readKey(), kCloseRequest);
    EXPECT_EQ(readKey(), "");
}

TEST_F(Keyboard, FullReaderDropsNewKeysNotOldOnes) {
    for (int32_t i = 0; i < 100; ++i) keyboardPress(i % 2 == 0 ? scan::A : scan::B, false, true);
    EXPECT_EQ(readKey(), "a");
    // Starts at 1 for the "a" just read. A total below 100 means that presses were dropped once
    // the reader was full.
    int32_t count = 1;
    while (!readKey().empty()) ++count;
    EXPECT_LT(count, 100);
}

} // namespace
