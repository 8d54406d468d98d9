// PC keyboard scancodes (set 1) and what the key reader makes of them on a US layout.
#pragma once
#include <cstdint>
#include <string>

namespace scan {
constexpr int32_t Escape = 1;
constexpr int32_t Digit1 = 2; // digits 1-9 are 2-10, 0 is 11
constexpr int32_t Digit2 = 3;
constexpr int32_t Digit0 = 11;
constexpr int32_t Minus = 12;
constexpr int32_t Equals = 13;
constexpr int32_t Backspace = 14;
constexpr int32_t Tab = 15;
constexpr int32_t Q = 16;
constexpr int32_t W = 17;
constexpr int32_t E = 18;
constexpr int32_t R = 19;
constexpr int32_t T = 20;
constexpr int32_t Y = 21;
constexpr int32_t U = 22;
constexpr int32_t I = 23;
constexpr int32_t O = 24;
constexpr int32_t P = 25;
constexpr int32_t LeftBracket = 26;
constexpr int32_t RightBracket = 27;
constexpr int32_t Enter = 28;
constexpr int32_t Control = 29; // right Ctrl is the extended 29
constexpr int32_t A = 30;
constexpr int32_t S = 31;
constexpr int32_t D = 32;
constexpr int32_t F = 33;
constexpr int32_t G = 34;
constexpr int32_t H = 35;
constexpr int32_t J = 36;
constexpr int32_t K = 37;
constexpr int32_t L = 38;
constexpr int32_t Semicolon = 39;
constexpr int32_t Apostrophe = 40;
constexpr int32_t Grave = 41;
constexpr int32_t LeftShift = 42;
constexpr int32_t Backslash = 43;
constexpr int32_t Z = 44;
constexpr int32_t X = 45;
constexpr int32_t C = 46;
constexpr int32_t V = 47;
constexpr int32_t B = 48;
constexpr int32_t N = 49;
constexpr int32_t M = 50;
constexpr int32_t Comma = 51;
constexpr int32_t Period = 52;
constexpr int32_t Slash = 53; // keypad / is the extended 53
constexpr int32_t RightShift = 54;
constexpr int32_t KeypadMultiply = 55;
constexpr int32_t Alt = 56; // right Alt is the extended 56
constexpr int32_t Space = 57;
constexpr int32_t CapsLock = 58;
constexpr int32_t F1 = 59; // F1-F10 are 59-68
constexpr int32_t F4 = 62;
constexpr int32_t F10 = 68;
constexpr int32_t NumLock = 69;
constexpr int32_t ScrollLock = 70;
constexpr int32_t Home = 71; // 71-83 are the keypad; the grey keys are their extended twins
constexpr int32_t Up = 72;
constexpr int32_t PageUp = 73;
constexpr int32_t KeypadMinus = 74;
constexpr int32_t Left = 75;
constexpr int32_t Keypad5 = 76;
constexpr int32_t Right = 77;
constexpr int32_t KeypadPlus = 78;
constexpr int32_t End = 79;
constexpr int32_t Down = 80;
constexpr int32_t PageDown = 81;
constexpr int32_t Insert = 82;
constexpr int32_t Delete = 83;
constexpr int32_t F11 = 87;
constexpr int32_t F12 = 88;
constexpr int32_t LeftWindows = 91; // extended
constexpr int32_t RightWindows = 92;
constexpr int32_t Menu = 93;
} // namespace scan

// The close request the key reader gives for Alt+F4 and for closing the window.
inline const std::string kCloseRequest = std::string("\xFF") + "k";

// What the key reader holds for a key pressed with these modifiers: one character, 255 then
// the scancode for keys without one (function keys, grey cursor keys, Alt combinations), or ""
// for keys that give nothing by themselves (shifts, Ctrl, Alt, locks).
std::string keyReaderText(int32_t scancode, bool extended, bool shift, bool control, bool alt);
// Whether a scancode is normally the grey (extended) key rather than its keypad twin, for
// scripts that name only the scancode.
bool usuallyExtended(int32_t scancode);
