/*
 * Turns an SDL key position into the scancode a PC keyboard sends, with a flag that marks the
 * extended codes. Runs of neighbouring keys are worked out by offset, the rest go through one
 * switch, and a key found in neither comes back as an empty PcKey. It keeps no state, so the
 * answer depends on the key alone.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/devices/scancodes.h"

PcKey pcKeyFor(SDL_Scancode key) {
    // Letters, by position on the keyboard.
    static constexpr int32_t kLetters[26] = {scan::A, scan::B, scan::C, scan::D, scan::E, scan::F, scan::G,
                                             scan::H, scan::I, scan::J, scan::K, scan::L, scan::M, scan::N,
                                             scan::O, scan::P, scan::Q, scan::R, scan::S, scan::T, scan::U,
                                             scan::V, scan::W, scan::X, scan::Y, scan::Z};
    // SDL numbers its letters A to Z while PC codes run along the keyboard rows, so an offset
    // alone would not do and the table must stay in alphabetical order: SDL_SCANCODE_C is 2 past A
    // and picks scan::C.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return {kLetters[key - SDL_SCANCODE_A], false};
    // SDL counts 1-9 then 0, as the PC does from 2.
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0) return {scan::Digit1 + (key - SDL_SCANCODE_1), false};
    // F11 and F12 are left to the switch because their PC codes do not follow on from F10. F3 is 2
    // past F1 and gives scan::F1 + 2.
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) return {scan::F1 + (key - SDL_SCANCODE_F1), false};
    switch (key) {
    case SDL_SCANCODE_RETURN: return {scan::Enter, false};
    case SDL_SCANCODE_ESCAPE: return {scan::Escape, false};
    case SDL_SCANCODE_BACKSPACE: return {scan::Backspace, false};
    case SDL_SCANCODE_TAB: return {scan::Tab, false};
    case SDL_SCANCODE_SPACE: return {scan::Space, false};
    case SDL_SCANCODE_MINUS: return {scan::Minus, false};
    case SDL_SCANCODE_EQUALS: return {scan::Equals, false};
    case SDL_SCANCODE_LEFTBRACKET: return {scan::LeftBracket, false};
    case SDL_SCANCODE_RIGHTBRACKET: return {scan::RightBracket, false};
    case SDL_SCANCODE_BACKSLASH: return {scan::Backslash, false};
    // Shares the code of the Backslash key, so the result cannot tell the two apart.
    case SDL_SCANCODE_NONUSHASH: return {scan::Backslash, false};
    case SDL_SCANCODE_SEMICOLON: return {scan::Semicolon, false};
    case SDL_SCANCODE_APOSTROPHE: return {scan::Apostrophe, false};
    case SDL_SCANCODE_GRAVE: return {scan::Grave, false};
    case SDL_SCANCODE_COMMA: return {scan::Comma, false};
    case SDL_SCANCODE_PERIOD: return {scan::Period, false};
    case SDL_SCANCODE_SLASH: return {scan::Slash, false};
    case SDL_SCANCODE_NONUSBACKSLASH: return {86, false};
    case SDL_SCANCODE_CAPSLOCK: return {scan::CapsLock, false};
    case SDL_SCANCODE_F11: return {scan::F11, false};
    case SDL_SCANCODE_F12: return {scan::F12, false};
    case SDL_SCANCODE_SCROLLLOCK: return {scan::ScrollLock, false};
    case SDL_SCANCODE_NUMLOCKCLEAR: return {scan::NumLock, false};
    // The separate navigation keys carry the same codes as the keypad and differ only by the flag:
    // Insert is extended here, while keypad 0 gives the same scancode without it.
    case SDL_SCANCODE_INSERT: return {scan::Insert, true};
    case SDL_SCANCODE_HOME: return {scan::Home, true};
    case SDL_SCANCODE_PAGEUP: return {scan::PageUp, true};
    case SDL_SCANCODE_DELETE: return {scan::Delete, true};
    case SDL_SCANCODE_END: return {scan::End, true};
    case SDL_SCANCODE_PAGEDOWN: return {scan::PageDown, true};
    case SDL_SCANCODE_UP: return {scan::Up, true};
    case SDL_SCANCODE_DOWN: return {scan::Down, true};
    case SDL_SCANCODE_LEFT: return {scan::Left, true};
    case SDL_SCANCODE_RIGHT: return {scan::Right, true};
    case SDL_SCANCODE_KP_DIVIDE: return {scan::Slash, true};
    case SDL_SCANCODE_KP_MULTIPLY: return {scan::KeypadMultiply, false};
    case SDL_SCANCODE_KP_MINUS: return {scan::KeypadMinus, false};
    case SDL_SCANCODE_KP_PLUS: return {scan::KeypadPlus, false};
    case SDL_SCANCODE_KP_ENTER: return {scan::Enter, true};
    // Keypad digits give their navigation codes whatever Num Lock says; the lock is not looked at
    // here.
    case SDL_SCANCODE_KP_7: return {scan::Home, false};
    case SDL_SCANCODE_KP_8: return {scan::Up, false};
    case SDL_SCANCODE_KP_9: return {scan::PageUp, false};
    case SDL_SCANCODE_KP_4: return {scan::Left, false};
    case SDL_SCANCODE_KP_5: return {scan::Keypad5, false};
    case SDL_SCANCODE_KP_6: return {scan::Right, false};
    case SDL_SCANCODE_KP_1: return {scan::End, false};
    case SDL_SCANCODE_KP_2: return {scan::Down, false};
    case SDL_SCANCODE_KP_3: return {scan::PageDown, false};
    case SDL_SCANCODE_KP_0: return {scan::Insert, false};
    case SDL_SCANCODE_KP_PERIOD: return {scan::Delete, false};
    case SDL_SCANCODE_LCTRL: return {scan::Control, false};
    case SDL_SCANCODE_RCTRL: return {scan::Control, true};
    // Each Shift has a code of its own, so neither needs the flag that separates right Ctrl and
    // Alt from left.
    case SDL_SCANCODE_LSHIFT: return {scan::LeftShift, false};
    case SDL_SCANCODE_RSHIFT: return {scan::RightShift, false};
    case SDL_SCANCODE_LALT: return {scan::Alt, false};
    case SDL_SCANCODE_RALT: return {scan::Alt, true};
    case SDL_SCANCODE_LGUI: return {scan::LeftWindows, true};
    case SDL_SCANCODE_RGUI: return {scan::RightWindows, true};
    case SDL_SCANCODE_APPLICATION: return {scan::Menu, true};
    // Keys not listed, such as Print Screen and Pause, give scancode 0, which a caller must test
    // for.
    default: return {};
    }
}
