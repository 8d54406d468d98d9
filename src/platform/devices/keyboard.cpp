/*
 * Turns make and break codes from a backend into three views of the keyboard: a table of held
 * keys, a bounded queue of reader texts and a bounded queue of press events. A fresh press can
 * feed all three, while a release touches just the held table. The two queues drain independently,
 * so taking a key's text leaves its event waiting. The functions share the single Keyboard built
 * on the first call to keyboard().
 */
#include "platform/devices/keyboard.h"

#include <array>
#include <deque>

#include "platform/devices/scancodes.h"

namespace {

// Beyond this many unread keys further keys are dropped, like a full BIOS buffer.
constexpr size_t kReaderCapacity = 64;
constexpr size_t kEventCapacity = 256;

struct Keyboard {
    // Held keys by scancode, with the extended (grey) twins at scancode + 128.
    std::array<bool, 256> held{};
    std::deque<std::string> reader;
    std::deque<InputEvent> events;
    bool focusLost = false;
};

Keyboard& keyboard() {
    static Keyboard device;
    return device;
}

// Folds a scancode and its extended flag into one index: 29 gives slot 29, or 157 when extended.
// The mask keeps the result within the 256 entries of held.
size_t slot(int32_t scancode, bool extended) { return static_cast<size_t>(scancode & 127) + (extended ? 128 : 0); }

bool eitherHeld(const Keyboard& device, int32_t scancode) {
    return device.held[slot(scancode, false)] || device.held[slot(scancode, true)];
}

// Empty text is refused because keyboardNextKey returns an empty string to mean that nothing
// waits.
void queueText(Keyboard& device, std::string text) {
    if (text.empty() || device.reader.size() >= kReaderCapacity) return;
    device.reader.push_back(std::move(text));
}

} // namespace

void keyboardPress(int32_t scancode, bool extended, bool repeat) {
    if (scancode <= 0 || scancode > 127) return;
    Keyboard& device = keyboard();
    if (!repeat) device.held[slot(scancode, extended)] = true;
    if (device.events.size() < kEventCapacity) device.events.push_back({1, scancode});
    // Modifiers are read after the held table is updated, so a Shift press already counts as
    // shifted for its own text.
    bool shift = eitherHeld(device, scan::LeftShift) || eitherHeld(device, scan::RightShift);
    bool control = eitherHeld(device, scan::Control);
    bool alt = eitherHeld(device, scan::Alt);
    queueText(device, keyReaderText(scancode, extended, shift, control, alt));
}

void keyboardRelease(int32_t scancode, bool extended) {
    if (scancode <= 0 || scancode > 127) return;
    keyboard().held[slot(scancode, extended)] = false;
}

void keyboardPushCloseRequest() { queueText(keyboard(), kCloseRequest); }

void keyboardReleaseAll() { keyboard().held.fill(false); }

void keyboardLoseFocus() {
    keyboardReleaseAll();
    keyboard().focusLost = true;
}

bool focusLost() {
    Keyboard& device = keyboard();
    bool lost = device.focusLost;
    device.focusLost = false;
    return lost;
}

bool keyboardIsDown(int32_t scancode) {
    if (scancode <= 0 || scancode > 127) return false;
    return eitherHeld(keyboard(), scancode);
}

std::string keyboardNextKey() {
    Keyboard& device = keyboard();
    if (device.reader.empty()) return "";
    std::string text = std::move(device.reader.front());
    device.reader.pop_front();
    return text;
}

bool keyboardNextEvent(InputEvent& event) {
    Keyboard& device = keyboard();
    if (device.events.empty()) return false;
    event = device.events.front();
    device.events.pop_front();
    return true;
}

void resetKeyboard() {
    Keyboard& device = keyboard();
    device.held.fill(false);
    device.reader.clear();
    device.events.clear();
    device.focusLost = false;
}
