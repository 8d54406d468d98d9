// The desktop backend on SDL's dummy video driver: gamepads through a virtual joystick, losing
// the window's focus and the screenshot key, seen from the game's side of the platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/devices/screenshot.h"
#include "platform/machine.h"
#include "platform/port_settings.h"
#include "platform/sdl/virtual/virtual_input.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {

// All but kKeyA are among the default bindings made in SetUp. Scancode 30 is bound to no slot
// there, so a test can move an action onto it without a clash.
constexpr int32_t kEnter = 28, kUp = 72, kDown = 80, kLeft = 75, kSpace = 57, kKeyA = 30;

// Every test binds the default keys into fresh records.
class SdlBackend : public ::testing::Test, public TestGame {
protected:
    // Runs once, so all the tests share one open platform and input left over from one could reach
    // the next; SetUp clears it. The driver has to be in the environment before SDL starts its
    // video, or a real window could open.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        allowPadEventsWithoutFocus();
        platformStartup();
        LaunchOptions options;
        options.sound = false;
        platformOpen(options);
    }
    void SetUp() override {
        // Indexed by slot minus one: slot 1 gets 72 (up), slot 6 gets 1, slot 10 gets 57 (space).
        const int32_t defaults[19] = {72, 80, 75, 77, 28, 1, 31, 19, 17, 57, 44, 15, 35, 42, 60, 61, 62, 63, 64};
        for (int32_t slot = 1; slot <= 19; ++slot) ASSERT_TRUE(bindKey(keys, slot, defaults[slot - 1]));
        settle();
        // Reading the flag also clears it, so a focus loss left by an earlier test is dropped
        // here.
        focusLost();
    }
    // Lets SDL turn pending changes into events and the backend take them.
    static void settle() {
        // Polling comes first, since events still pending in SDL would otherwise arrive after the
        // queues were emptied. Key events and typed text are read separately, so both are drained.
        for (int i = 0; i < 3; ++i) pollEvents();
        InputEvent event;
        while (readEvent(event)) {}
        while (!readKey().empty()) {}
    }
};

TEST_F(SdlBackend, PadButtonsAndSticksPressTheBoundKeys) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << virtualInputError();
    struct Case {
        const char* what;
        int32_t slot;
        int32_t scancode;
        std::function<void(VirtualPad&, bool)> hold;
    };
    // A trigger is let go at kTriggerRest, while a stick is let go at 0.
    const Case cases[] = {
        {"A selects", Select, kEnter, [](VirtualPad& p, bool d) { p.button(PadButton::A, d); }},
        {"D-pad up", Accelerate, kUp, [](VirtualPad& p, bool d) { p.button(PadButton::DpadUp, d); }},
        {"left trigger brakes",
         Brake,
         kDown,
         [](VirtualPad& p, bool d) { p.axis(PadAxis::TriggerLeft, d ? 30000 : kTriggerRest); }},
        {"stick left past the dead zone",
         TurnLeft,
         kLeft,
         [](VirtualPad& p, bool d) { p.axis(PadAxis::LeftX, d ? -20000 : 0); }},
        {"X handbrake", Handbrake, kSpace, [](VirtualPad& p, bool d) { p.button(PadButton::X, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold(pad, true);
        pollControls(ui);
        EXPECT_TRUE(keyDown(c.scancode));
        EXPECT_TRUE(isHeld(keys, c.slot));
        InputEvent event;
        // One event is read per case, so a release that left its own event behind would show up as
        // a wrong scancode in the following case.
        ASSERT_TRUE(readEvent(event)); // seen as a key going down, like the keyboard's
        EXPECT_EQ(event.scancode, c.scancode);
        c.hold(pad, false);
        pollControls(ui);
        EXPECT_FALSE(keyDown(c.scancode));
        EXPECT_TRUE(wasReleased(keys, c.slot));
    }
    // Inside the dead zone a stick is let alone.
    pad.axis(PadAxis::LeftX, -5000);
    // -5000 must press nothing while -20000 pressed the key above, so the threshold lies between
    // the two.
    EXPECT_FALSE(keyDown(kLeft));
    pad.axis(PadAxis::LeftX, 0);
}

TEST_F(SdlBackend, APadFollowsARedefinitionAndSharesAKeyWithoutLettingGoEarly) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << virtualInputError();
    ASSERT_TRUE(bindKey(keys, Accelerate, kKeyA));
    pad.button(PadButton::DpadUp, true);
    pad.axis(PadAxis::TriggerRight, 32767);
    EXPECT_TRUE(keyDown(kKeyA));
    // The pad presses whatever key its action is bound to, not a fixed scancode, so the old key
    // stays up.
    EXPECT_FALSE(keyDown(kUp));
    pad.button(PadButton::DpadUp, false);
    EXPECT_TRUE(keyDown(kKeyA)); // the trigger still holds it
    pad.axis(PadAxis::TriggerRight, kTriggerRest);
    EXPECT_FALSE(keyDown(kKeyA));
    // Unplugged while held: the key goes up with it.
    pad.button(PadButton::B, true);
    // Scancode 1 is the default of slot 6, which B presses.
    EXPECT_TRUE(keyDown(1));
    pad.unplug();
    EXPECT_FALSE(keyDown(1));
}

TEST_F(SdlBackend, LosingFocusLetsGoOfKeyboardAndPadAndIsHeardOnce) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ready()) << virtualInputError();
    pushHostKey(HostKey::Up, true);
    pad.button(PadButton::X, true);
    // Both keys must be down first, or finding them up after the focus loss would prove nothing.
    ASSERT_TRUE(keyDown(kUp));
    ASSERT_TRUE(keyDown(kSpace));
    EXPECT_FALSE(focusLost());

    pushFocusLost();
    EXPECT_FALSE(keyDown(kUp));
    EXPECT_FALSE(keyDown(kSpace));
    EXPECT_TRUE(focusLost());
    EXPECT_FALSE(focusLost());
    // The simulated button and key are still physically held, so they are lifted for the next
    // test.
    pad.button(PadButton::X, false);
    pushHostKey(HostKey::Up, false);
}

TEST_F(SdlBackend, F12TakesAScreenshotAndNeverReachesTheGame) {
    const auto previous = std::filesystem::current_path();
    // Screenshots land in a folder under the working directory, so the test moves to a temporary
    // one; the process id keeps parallel runs apart.
    const auto folder = std::filesystem::temp_directory_path() / ("cabrolix-sdl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    setVgaMode320x200();
    pushHostKey(HostKey::F12, true);
    pushHostKey(HostKey::F12, false);
    InputEvent event;
    EXPECT_FALSE(readEvent(event));
    EXPECT_EQ(readKey(), "");
    // Has to come before the folder is listed, so that the picture is counted.
    finishScreenshots();
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator("screenshots")) {
        EXPECT_EQ(readRgbPng(entry.path().string()).width, 320);
        ++written;
    }
    // Press and release together must give one picture, not two.
    EXPECT_EQ(written, 1u);
    setTextMode();
    // The working directory is restored before its folder is deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
