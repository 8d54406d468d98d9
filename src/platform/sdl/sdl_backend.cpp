// The desktop backend: one window showing the visible page or the text console, events turned
// into PC keys, presentation paced to the display, waiting loops that sleep.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/backend.h"
#include "platform/devices/host_services.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/sound_devices.h"
#include "platform/devices/vga.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/port_settings.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/quiet_errors.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window_setup.h"
#include "platform/sdl/texture_path.h"
#include "platform/sdl/texture_path_sdl.h"
#include "platform/sdl/video_driver_check.h"

namespace {

// A page or console that changed without a present is shown at most this often.
constexpr int64_t kRefreshNanos = 1'000'000'000 / 60;
// Key tests in a tight loop look at the event queue no more often than this.
constexpr int64_t kPumpNanos = 2'000'000;
// A yield (a sleep of 0) at the text console, where the program only waits for a key, rests this
// long: a quarter of a frame, unnoticed at a key and a quarter of the wake-ups.
constexpr int32_t kTextYieldMs = 4;
// A loop that only polls (a wait on the clock) rests this long at each poll after the first,
// well inside one tick of the clock it waits on.
constexpr int64_t kSpinRestNanos = 250'000;

struct Desktop {
    TexturePath* path = nullptr;
    int64_t framePacingNanos = 0; // shortest time from one present to the next
    int64_t lastPresent = 0;
    bool displayPaces = false; // presenting waits for the display's refresh by itself
    bool dirty = true;
    int64_t lastShown = -kRefreshNanos;
    int64_t lastPump = -kPumpNanos;
    // Polls since the program last slept or presented.
    int32_t pollsWithoutRest = 0;
    // Whether the window shows a page (the texture path knows which); false after anything
    // that may have spoilt the picture.
    bool shownIsPage = false;
};

Desktop& desktop() {
    static Desktop state;
    return state;
}

int64_t hostNanos() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

// 320x200 is shown at 4:3 like on a monitor; other sizes have square pixels, and so has
// 320x200 when the player asked for whole multiples only (pixel-exact).
void aspectFor(const Image& page, int32_t& width, int32_t& height) {
    width = page.width;
    height = page.height;
    if (page.width == 320 && page.height == 200 && !integerScaling()) height = 240;
}

bool windowFocused() {
    Desktop& state = desktop();
    return state.path != nullptr && (SDL_GetWindowFlags(texturePathWindow(*state.path)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void show() {
    Desktop& state = desktop();
    if (state.path == nullptr) return;
    if (currentScreenMode() == ScreenMode::Text) {
        presentConsole(*state.path);
        state.shownIsPage = false;
    } else {
        const Image& page = *screenImage();
        int32_t width = 0;
        int32_t height = 0;
        aspectFor(page, width, height);
        // The same picture again (an idle menu) is already on the window and costs a compare.
        if (!state.shownIsPage) forgetShownPage(*state.path);
        presentPageIfChanged(*state.path, page, hardwarePalette(), width, height);
        state.shownIsPage = true;
    }
    state.dirty = false;
    state.lastShown = hostNanos();
}

void refreshIfDue() {
    Desktop& state = desktop();
    if (state.dirty && hostNanos() - state.lastShown >= kRefreshNanos) show();
}

void toggleFullscreen() {
    Desktop& state = desktop();
    if (state.path == nullptr) return;
    SDL_Window* window = texturePathWindow(*state.path);
    bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    state.dirty = true;
    state.shownIsPage = false;
}

void handleKey(const SDL_KeyboardEvent& key) {
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (key.type == SDL_KEYDOWN && alt && key.keysym.scancode == SDL_SCANCODE_RETURN) {
        // Alt+Enter belongs to the window, not to the game.
        if (key.repeat == 0) toggleFullscreen();
        return;
    }
    if (key.keysym.scancode == SDL_SCANCODE_F12) {
        // F12 takes a screenshot in every screen and never reaches the game.
        if (key.type == SDL_KEYDOWN && key.repeat == 0) saveScreenshot();
        return;
    }
    PcKey pc = pcKeyFor(key.keysym.scancode);
    if (pc.scancode == 0) return;
    if (key.type == SDL_KEYDOWN) {
        keyboardPress(pc.scancode, pc.extended, key.repeat != 0);
    } else {
        keyboardRelease(pc.scancode, pc.extended);
    }
}

void pump() {
    Desktop& state = desktop();
    state.lastPump = hostNanos();
    if (state.path == nullptr) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_QUIT:
            // Closing the window asks the game to leave; the game decides when it ends.
            keyboardPushCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys held while switching windows would never see their release.
                keyboardLoseFocus();
                releaseGamepads();
                updatePointer(currentScreenMode() != ScreenMode::Text, false);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                updatePointer(currentScreenMode() != ScreenMode::Text, true);
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                state.dirty = true;
                state.shownIsPage = false;
                state.lastShown = -kRefreshNanos;
            }
            break;
        default: handleGamepadEvent(event); break;
        }
    }
}

void pumpIfDue() {
    if (hostNanos() - desktop().lastPump >= kPumpNanos) pump();
    refreshIfDue();
}

void shutDown() {
    // Screenshots still being written are finished by their writer as the program ends.
    closeGamepads();
    sdlAudioClose();
    Desktop& state = desktop();
    closeTexturePath(state.path);
    state.path = nullptr;
    SDL_Quit();
}

} // namespace

int64_t backendNowNanos() { return hostNanos(); }

void backendPagePresented() {
    // A whole new picture: show it now, paced to the display. Where the renderer cannot wait
    // for the refresh (a virtual display), the wait happens here instead of spinning.
    Desktop& state = desktop();
    if (state.framePacingNanos > 0) {
        // To the nanosecond: whole milliseconds would let an unpaced display run a few frames
        // a second fast.
        int64_t wait = state.lastPresent + state.framePacingNanos - hostNanos();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
    // Without the display's own wait, frames are a period apart from start to start.
    const int64_t started = hostNanos();
    show();
    state.lastPresent = state.displayPaces ? hostNanos() : started;
    state.pollsWithoutRest = 0;
    if (hostNanos() - desktop().lastPump >= kPumpNanos) pump();
}

void backendPageTouched() { desktop().dirty = true; }

void backendModeChanged() {
    Desktop& state = desktop();
    updatePointer(currentScreenMode() != ScreenMode::Text, windowFocused());
    state.dirty = true;
    show();
}

void platformStartup() {
    static bool started = false;
    if (started) return;
    started = true;
    hostStartup();
    hostNanos();
    // Termination signals end the program as they always would, not as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool initialised = false;
    {
        QuietErrors quiet; // the drivers that find no display say so themselves, each its own way
        initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!initialised) {
        std::fprintf(stderr, "cabrolix: cannot start the display: %s\n", SDL_GetError());
        std::exit(1);
    }
    // Without a display SDL settles on a driver that draws into memory, and the game would wait
    // for ever for a key in a window nobody sees.
    const std::string windowless =
        windowlessDriverProblem(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
    if (!windowless.empty()) {
        std::fprintf(stderr, "cabrolix: cannot open a window: %s\n", windowless.c_str());
        SDL_Quit();
        std::exit(1);
    }
    std::atexit(shutDown);
}

void platformOpen(const LaunchOptions& options) {
    Desktop& state = desktop();
    if (state.path != nullptr) return;
    state.path = openTexturePath("Cabrolix", 640, 480, true, options.paced);
    if (state.path == nullptr) {
        std::fprintf(stderr, "cabrolix: cannot open the window: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_SetWindowMinimumSize(texturePathWindow(*state.path), 320, 240);
    setUpWindow(texturePathWindow(*state.path), options);
    openGamepads();
    // Without the display's own wait (a virtual display), or when it stops waiting (a hidden
    // window), presents are still held to the refresh rate; with it, this wait is never needed.
    int64_t period = 1'000'000'000 / texturePathRefreshRate(*state.path);
    state.displayPaces = texturePathPacedByDisplay(*state.path);
    state.framePacingNanos = state.displayPaces ? period * 9 / 10 : period;
    // A timed demo draws as fast as the machine can: no present waits for anything.
    if (!options.paced) state.framePacingNanos = 0;
    sdlAudioOpen(options.sound, options.fmCore);
    soundDevices().cd.setRepeat(options.musicRepeat);
    show();
}

void exitProgram(int32_t code) { std::exit(code); }

bool keyDown(int32_t scancode) {
    pumpIfDue();
    return keyboardIsDown(scancode);
}

std::string readKey() {
    pumpIfDue();
    return keyboardNextKey();
}

void pollEvents() {
    Desktop& state = desktop();
    if (++state.pollsWithoutRest > 1) std::this_thread::sleep_for(std::chrono::nanoseconds(kSpinRestNanos));
    pump();
    refreshIfDue();
}

bool readEvent(InputEvent& event) {
    pumpIfDue();
    return keyboardNextEvent(event);
}

void sleepMs(int32_t milliseconds) {
    // Waiting loops poll the events themselves right before they sleep; one look is enough.
    desktop().pollsWithoutRest = 0;
    pumpIfDue();
    // Long waits keep the window alive in small steps; a yield still gives up the processor.
    int32_t length = milliseconds;
    if (length <= 0) length = currentScreenMode() == ScreenMode::Text ? kTextYieldMs : 1;
    int64_t end = hostNanos() + static_cast<int64_t>(length) * 1'000'000;
    for (;;) {
        int64_t left = end - hostNanos();
        if (left <= 0) break;
        SDL_Delay(static_cast<Uint32>(left > 10'000'000 ? 10 : (left + 999'999) / 1'000'000));
        if (end - hostNanos() > 0) {
            pump();
            refreshIfDue();
        }
    }
}
