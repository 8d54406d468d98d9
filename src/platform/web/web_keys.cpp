/*
 * Turns a browser key code into a PC scancode and an extended flag. Letters, digits and F1 to F10
 * are worked out from the characters of the name; other names are looked up in a constant table by
 * exact match. A name that fits neither yields scancode 0, on which the key handler leaves the
 * event to the browser. Nothing is kept between calls, so a press and its release give the same
 * key.
 */
#include "platform/web/web_keys.h"

#include <cstring>
#include <string_view>

#include "platform/devices/scancodes.h"

namespace {

// The extended flag separates keys that share a scancode: ArrowUp and Numpad8 both carry scan::Up,
// but only ArrowUp is extended, and NumpadEnter differs from Enter in the same way.
struct Named {
    std::string_view code;
    WebKey key;
};

// Everything that is not a letter, a digit or a function key.
constexpr Named kNamed[] = {
    {"Enter", {scan::Enter, false}},
    {"Escape", {scan::Escape, false}},
    {"Backspace", {scan::Backspace, false}},
    {"Tab", {scan::Tab, false}},
    {"Space", {scan::Space, false}},
    {"Minus", {scan::Minus, false}},
    {"Equal", {scan::Equals, false}},
    {"BracketLeft", {scan::LeftBracket, false}},
    {"BracketRight", {scan::RightBracket, false}},
    {"Backslash", {scan::Backslash, false}},
    {"Semicolon", {scan::Semicolon, false}},
    {"Quote", {scan::Apostrophe, false}},
    {"Backquote", {scan::Grave, false}},
    {"Comma", {scan::Comma, false}},
    {"Period", {scan::Period, false}},
    {"Slash", {scan::Slash, false}},
    {"IntlBackslash", {86, false}},
    {"CapsLock", {scan::CapsLock, false}},
    {"F11", {scan::F11, false}},
    {"F12", {scan::F12, false}},
    {"ScrollLock", {scan::ScrollLock, false}},
    {"NumLock", {scan::NumLock, false}},
    {"Insert", {scan::Insert, true}},
    {"Home", {scan::Home, true}},
    {"PageUp", {scan::PageUp, true}},
    {"Delete", {scan::Delete, true}},
    {"End", {scan::End, true}},
    {"PageDown", {scan::PageDown, true}},
    {"ArrowUp", {scan::Up, true}},
    {"ArrowDown", {scan::Down, true}},
    {"ArrowLeft", {scan::Left, true}},
    {"ArrowRight", {scan::Right, true}},
    {"NumpadDivide", {scan::Slash, true}},
    {"NumpadMultiply", {scan::KeypadMultiply, false}},
    {"NumpadSubtract", {scan::KeypadMinus, false}},
    {"NumpadAdd", {scan::KeypadPlus, false}},
    {"NumpadEnter", {scan::Enter, true}},
    {"Numpad7", {scan::Home, false}},
    {"Numpad8", {scan::Up, false}},
    {"Numpad9", {scan::PageUp, false}},
    {"Numpad4", {scan::Left, false}},
    {"Numpad5", {scan::Keypad5, false}},
    {"Numpad6", {scan::Right, false}},
    {"Numpad1", {scan::End, false}},
    {"Numpad2", {scan::Down, false}},
    {"Numpad3", {scan::PageDown, false}},
    {"Numpad0", {scan::Insert, false}},
    {"NumpadDecimal", {scan::Delete, false}},
    {"ControlLeft", {scan::Control, false}},
    {"ControlRight", {scan::Control, true}},
    {"ShiftLeft", {scan::LeftShift, false}},
    {"ShiftRight", {scan::RightShift, false}},
    {"AltLeft", {scan::Alt, false}},
    {"AltRight", {scan::Alt, true}},
    {"MetaLeft", {scan::LeftWindows, true}},
    {"MetaRight", {scan::RightWindows, true}},
    {"ContextMenu", {scan::Menu, true}},
};

} // namespace

WebKey webKeyFor(const char* code) {
    // A string_view cannot be built from a null pointer, so null is replaced first.
    const std::string_view name = code != nullptr ? code : "";
    // Letters, by position on the keyboard.
    static constexpr int32_t kLetters[26] = {scan::A, scan::B, scan::C, scan::D, scan::E, scan::F, scan::G,
                                             scan::H, scan::I, scan::J, scan::K, scan::L, scan::M, scan::N,
                                             scan::O, scan::P, scan::Q, scan::R, scan::S, scan::T, scan::U,
                                             scan::V, scan::W, scan::X, scan::Y, scan::Z};
    // The length is tested first, which keeps name[3] in range. "KeyC" gives index 2.
    if (name.size() == 4 && name.substr(0, 3) == "Key" && name[3] >= 'A' && name[3] <= 'Z') {
        return {kLetters[name[3] - 'A'], false};
    }
    // The PC counts 1-9 then 0, from 2.
    if (name.size() == 6 && name.substr(0, 5) == "Digit" && name[5] >= '0' && name[5] <= '9') {
        // Zero needs its own case because it comes after 9; "Digit5" becomes Digit1 + 4, which is
        // 6.
        return {name[5] == '0' ? scan::Digit0 : scan::Digit1 + (name[5] - '1'), false};
    }
    // F11 and F12 have rows in the table because their scancodes do not follow on from F10's.
    if ((name.size() == 2 || name.size() == 3) && name[0] == 'F' && name != "F11" && name != "F12") {
        const int32_t number = name.size() == 2 ? name[1] - '0' : 10 * (name[1] - '0') + (name[2] - '0');
        // "F7" gives F1 + 6 and "F10" gives F1 + 9. "F13" fails the range and goes on to the
        // table, which has no row for it.
        if (number >= 1 && number <= 10) return {scan::F1 + number - 1, false};
    }
    for (const Named& named : kNamed) {
        if (named.code == name) return named.key;
    }
    return {};
}
