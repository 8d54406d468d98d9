// The desktop backend on SDL's dummy video driver: gamepads through a virtual joystick, losing
// the window's focus and the screenshot key, seen from the game's side of the platform.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/devices/screenshot.h"
#include "platform/machine.h"
#include "ui/controls.h"

namespace {

constexpr Sint16 kTriggerRest = -32768;
constexpr int32_t kEnter = 28, kUp = 72, kDown = 80, kLeft = 75, kSpace = 57, kKeyA = 30;

class SdlBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy display never gives its window the keyboard, and SDL keeps a pad's events
        // from windows without it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        const char* argv[] = {"cabrolix", "--no-sound", nullptr};
        platformStartup(2, const_cast<char**>(argv));
    }
    void SetUp() override {
        keyState = KeyState{};
        const int32_t defaults[19] = {72, 80, 75, 77, 28, 1, 31, 19, 17, 57, 44, 15, 35, 42, 60, 61, 62, 63, 64};
        for (int32_t slot = 1; slot <= 19; ++slot) ASSERT_TRUE(bindKey(slot, defaults[slot - 1]));
        settle();
        focusLost();
    }
    // Lets SDL turn pending changes into events and the backend take them.
    static void settle() {
        for (int i = 0; i < 3; ++i) pollEvents();
        InputEvent event;
        while (readEvent(event)) {
        }
        while (!readKey().empty()) {
        }
    }
};

// A game controller made of a virtual joystick, opened by the backend when it arrives.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
        // A trigger at rest is the far end of its joystick axis.
        if (joystick_ != nullptr) {
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
        }
        pollEvents();
    }
    ~VirtualPad() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        pollEvents();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool ready() const { return joystick_ != nullptr && SDL_IsGameController(index_); }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0);
        pollEvents();
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, which, value);
        pollEvents();
    }
    void unplug() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
        pollEvents();
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlBackend, PadButtonsAndSticksPressTheBoundKeys) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << SDL_GetError();
    struct Case {
        const char* what;
        int32_t slot;
        int32_t scancode;
        std::function<void(VirtualPad&, bool)> hold;
    };
    const Case cases[] = {
        {"A selects", Select, kEnter, [](VirtualPad& p, bool d) { p.button(SDL_CONTROLLER_BUTTON_A, d); }},
        {"D-pad up", Accelerate, kUp, [](VirtualPad& p, bool d) { p.button(SDL_CONTROLLER_BUTTON_DPAD_UP, d); }},
        {"left trigger brakes", Brake, kDown, [](VirtualPad& p, bool d) { p.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, d ? 30000 : kTriggerRest); }},
        {"stick left past the dead zone", TurnLeft, kLeft, [](VirtualPad& p, bool d) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, d ? -20000 : 0); }},
        {"X handbrake", Handbrake, kSpace, [](VirtualPad& p, bool d) { p.button(SDL_CONTROLLER_BUTTON_X, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold(pad, true);
        pollControls();
        EXPECT_TRUE(keyDown(c.scancode));
        EXPECT_TRUE(isHeld(c.slot));
        InputEvent event;
        ASSERT_TRUE(readEvent(event)); // seen as a key going down, like the keyboard's
        EXPECT_EQ(event.scancode, c.scancode);
        c.hold(pad, false);
        pollControls();
        EXPECT_FALSE(keyDown(c.scancode));
        EXPECT_TRUE(wasReleased(c.slot));
    }
    // Inside the dead zone a stick is let alone.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -5000);
    EXPECT_FALSE(keyDown(kLeft));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
}

TEST_F(SdlBackend, APadFollowsARedefinitionAndSharesAKeyWithoutLettingGoEarly) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << SDL_GetError();
    ASSERT_TRUE(bindKey(Accelerate, kKeyA));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_TRUE(keyDown(kKeyA));
    EXPECT_FALSE(keyDown(kUp));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_TRUE(keyDown(kKeyA)); // the trigger still holds it
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
    EXPECT_FALSE(keyDown(kKeyA));
    // Unplugged while held: the key goes up with it.
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(keyDown(1));
    pad.unplug();
    EXPECT_FALSE(keyDown(1));
}

void pushKey(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
    pollEvents();
}

TEST_F(SdlBackend, LosingFocusLetsGoOfKeyboardAndPadAndIsHeardOnce) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << SDL_GetError();
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_TRUE(keyDown(kUp));
    ASSERT_TRUE(keyDown(kSpace));
    EXPECT_FALSE(focusLost());

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    pollEvents();
    EXPECT_FALSE(keyDown(kUp));
    EXPECT_FALSE(keyDown(kSpace));
    EXPECT_TRUE(focusLost());
    EXPECT_FALSE(focusLost());
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    pushKey(SDL_KEYUP, SDL_SCANCODE_UP);
}

TEST_F(SdlBackend, F12TakesAScreenshotAndNeverReachesTheGame) {
    const auto previous = std::filesystem::current_path();
    const auto folder = std::filesystem::temp_directory_path() / ("cabrolix-sdl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    setVgaMode320x200();
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F12);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F12);
    InputEvent event;
    EXPECT_FALSE(readEvent(event));
    EXPECT_EQ(readKey(), "");
    finishScreenshots();
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator("screenshots")) {
        EXPECT_EQ(readRgbPng(entry.path().string()).width, 320);
        ++written;
    }
    EXPECT_EQ(written, 1u);
    setTextMode();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
