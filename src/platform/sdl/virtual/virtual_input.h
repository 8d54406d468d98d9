// Stand-ins for the desktop's devices, for tests of the SDL backend on the dummy video driver:
// a gamepad made of SDL's virtual joystick, and events as the window system would send them.
// Free of SDL in this header, so the tests never include it.
#pragma once
#include <cstdint>
#include <string>

// Numbered as SDL's game-controller buttons and axes.
enum class PadButton : int32_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
enum class PadAxis : int32_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
// A trigger at rest is the far end of its joystick axis.
constexpr int16_t kTriggerRest = -32768;

// Plugged in on construction, unplugged on destruction; every change is pumped at once.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    // Whether SDL took it as a game controller.
    bool ready() const;
    // Presses or lets go of a button.
    void button(PadButton which, bool down);
    // Moves a stick or a trigger (-32768 to 32767).
    void axis(PadAxis which, int16_t value);
    // Pulls the pad out, as a player would while holding it.
    void unplug();

private:
    int index_ = -1;
    void* joystick_ = nullptr;
};

enum class HostKey { Up, F12 };
// A key event from the window system, then a pump.
void pushHostKey(HostKey key, bool down);
// The window loses the keyboard, then a pump.
void pushFocusLost();
// The dummy display never gives its window the keyboard, and SDL keeps a pad's events from
// windows without it; call before the platform starts.
void allowPadEventsWithoutFocus();
// SDL's last error text.
std::string virtualInputError();
