// The browser's key codes as PC set-1 scancodes: the page sees KeyboardEvent.code, the game
// scancodes, and a key the table gets wrong is a key the player cannot use.
#include <gtest/gtest.h>

#include "platform/devices/scancodes.h"
#include "platform/web/web_keys.h"

// Each row checks the scancode and the extended flag together, since keys that share a scancode
// differ only in the flag: ArrowUp and Numpad8 both give scan::Up, extended for the arrow and
// plain for the keypad.
TEST(WebKeys, CodesMapToTheScancodesOfTheSameKeys) {
    struct Case {
        const char* code;
        int32_t scancode;
        bool extended;
    };
    // Set 1 numbers the digits 1 to 9 in a row, so Digit9 is Digit1 + 8, while 0 comes after 9 and
    // needs its own constant.
    const Case cases[] = {
        {"KeyA", scan::A, false},
        {"KeyS", scan::S, false},
        {"KeyZ", scan::Z, false},
        {"Digit1", scan::Digit1, false},
        {"Digit9", scan::Digit1 + 8, false},
        {"Digit0", scan::Digit0, false},
        {"F1", scan::F1, false},
        {"F10", scan::F10, false},
        {"F11", scan::F11, false},
        {"F12", scan::F12, false},
        {"Enter", scan::Enter, false},
        {"NumpadEnter", scan::Enter, true},
        {"ArrowUp", scan::Up, true},
        {"Numpad8", scan::Up, false},
        {"ArrowLeft", scan::Left, true},
        {"ControlRight", scan::Control, true},
        {"ShiftLeft", scan::LeftShift, false},
        {"Escape", scan::Escape, false},
        {"Space", scan::Space, false},
        {"Tab", scan::Tab, false},
    };
    for (const Case& c : cases) {
        const WebKey key = webKeyFor(c.code);
        EXPECT_EQ(key.scancode, c.scancode) << c.code;
        EXPECT_EQ(key.extended, c.extended) << c.code;
    }
}

// Scancode 0 is the answer for no key. Near misses must get it too: a lower-case letter, a letter
// too many, F0 and F13 on either side of F1 to F12, and F1 with a trailing character.
TEST(WebKeys, CodesThatAreNoKeyOfTheGameStayWithTheBrowser) {
    for (const char* code : {"", "Key", "Keya", "KeyAA", "Digit", "F0", "F13", "F1x", "BrowserBack", "AudioVolumeUp"}) {
        EXPECT_EQ(webKeyFor(code).scancode, 0) << code;
    }
    // A null code must be answered like an unknown one, without being read as a string.
    EXPECT_EQ(webKeyFor(nullptr).scancode, 0);
}
