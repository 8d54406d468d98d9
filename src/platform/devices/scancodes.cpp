/*
 * Turns a key press, given as a scancode and modifier flags, into the short string the key reader
 * holds, and answers from fixed ranges whether a scancode is known or usually extended. The tests
 * run in a fixed order and the first match wins, so moving one changes what a key gives. Nothing
 * is kept between calls.
 */
#include "platform/devices/scancodes.h"
#include "platform/input.h"

#include <string_view>

namespace {

using namespace std::string_view_literals;

// Characters of scancodes 0-57 without and with Shift; 0 where the key gives no character.
constexpr std::string_view kPlain = "\0\x1B"
                                    "1234567890-=\b\t"
                                    "qwertyuiop[]\r\0"
                                    "asdfghjkl;'`\0\\"
                                    "zxcvbnm,./\0*\0 "sv;
constexpr std::string_view kShifted = "\0\x1B"
                                      "!@#$%^&*()_+\b\t"
                                      "QWERTYUIOP{}\r\0"
                                      "ASDFGHJKL:\"~\0|"
                                      "ZXCVBNM<>?\0*\0 "sv;
// The sv suffix counts the embedded zeros, so a character dropped from either table stops the
// build instead of shifting the keys after it.
static_assert(kPlain.size() == 58 && kShifted.size() == 58);

// The keypad with Num Lock on, scancodes 71-83.
constexpr std::string_view kKeypad = "789-456+1230.";

bool isModifierOrLock(int32_t scancode) {
    return scancode == scan::Control || scancode == scan::LeftShift || scancode == scan::RightShift ||
           scancode == scan::Alt || scancode == scan::CapsLock || scancode == scan::NumLock ||
           scancode == scan::ScrollLock;
}

std::string extendedKey(int32_t scancode) { return std::string(1, '\xFF') + static_cast<char>(scancode); }

} // namespace

std::string keyReaderText(int32_t scancode, bool extended, bool shift, bool control, bool alt) {
    if (scancode <= 0 || scancode > 127 || isModifierOrLock(scancode)) return "";
    // Has to come before the general Alt case, which would give 255 and 62 instead.
    if (alt && scancode == scan::F4) return kCloseRequest;
    if (extended) {
        if (scancode == scan::Enter) return "\r";
        if (scancode == scan::Slash) return "/";
        if (scancode == scan::LeftWindows || scancode == scan::RightWindows || scancode == scan::Menu) return "";
        return extendedKey(scancode);
    }
    if (alt) return extendedKey(scancode);
    // Shift and Ctrl play no part here: scancode 72 takes index 1 and gives 8.
    if (scancode >= scan::Home && scancode <= scan::Delete) {
        return std::string(1, kKeypad[static_cast<size_t>(scancode - scan::Home)]);
    }
    if (scancode < static_cast<int32_t>(kPlain.size())) {
        char character = (shift ? kShifted : kPlain)[static_cast<size_t>(scancode)];
        if (character == 0) return "";
        // Ctrl with a letter gives its control code, as the BIOS does.
        if (control && ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))) {
            // The low five bits drop the case: c (0x63) and C (0x43) both give 3.
            return std::string(1, static_cast<char>((character & 0x1F)));
        }
        return std::string(1, character);
    }
    // Left for here are 59-68 and the codes from 84 up, which have no entry in the tables.
    return extendedKey(scancode);
}

bool usuallyExtended(int32_t scancode) {
    switch (scancode) {
    case scan::Home:
    case scan::Up:
    case scan::PageUp:
    case scan::Left:
    case scan::Right:
    case scan::End:
    case scan::Down:
    case scan::PageDown:
    case scan::Insert:
    case scan::Delete: return true;
    default: return false;
    }
}

// Accepts 1-83, 86-88 and 91-93; 84, 85, 89 and 90 are refused.
bool keyboardKnows(int32_t scancode) {
    return (scancode >= scan::Escape && scancode <= scan::Delete) || scancode == 86 || scancode == scan::F11 ||
           scancode == scan::F12 || (scancode >= scan::LeftWindows && scancode <= scan::Menu);
}
