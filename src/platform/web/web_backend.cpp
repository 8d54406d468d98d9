// The browser backend: the page's canvas shows the visible page or the text console, DOM key
// events become PC keys, and every waiting loop hands the browser its turn (ASYNCIFY unwinds
// the game's stack at a sleep or a present and rewinds it when the timer fires).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <unistd.h>

#include "platform/devices/backend.h"
#include "platform/devices/interrupts.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/pixel_convert.h"
#include "platform/devices/sound_devices.h"
#include "platform/devices/vga.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/port_settings.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_cd.h"
#include "platform/web/web_files.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_pad.h"
#include "platform/web/web_saves.h"

namespace {

// A page or console that changed without a present is shown at most this often.
constexpr int64_t kRefreshNanos = 1'000'000'000 / 60;
// Presents are held to the display's usual rate.
constexpr int64_t kFrameNanos = 1'000'000'000 / 60;
// A loop that only polls keys gives the browser its turn this often, so that key events arrive.
constexpr int64_t kPollYieldNanos = 8'000'000;

struct Browser {
    bool started = false;
    // Presents wait for the display's rate; a timed demo's never wait.
    bool paced = true;
    bool waited = false; // whether the game has looked for a key yet
    bool dirty = true;
    int64_t lastShown = -kRefreshNanos;
    int64_t lastPresent = 0;
    int64_t lastYield = 0;
    // The game's own time per present (from the end of one present's yield to the next present),
    // for the page's frame-time figure.
    int64_t workNanos = 0;
    int64_t presents = 0;
    int64_t frameStart = 0;   // when the last present returned to the game
    int64_t yieldedNanos = 0; // time given to the browser since then
    std::array<uint32_t, 256> lookup{};
    std::vector<uint32_t> pixels;
};

Browser& browser() {
    static Browser state;
    return state;
}

int64_t hostNanos() {
    static const double start = emscripten_get_now();
    return static_cast<int64_t>((emscripten_get_now() - start) * 1e6);
}

// Hands the browser its turn for this long (0: just once); clock ticks that fell due meanwhile
// are delivered after it. Unpaced, a turn costs no more than the browser's own work: a timer's
// turn would take 4 ms or more.
void yieldFor(int32_t milliseconds) {
    const int64_t from = hostNanos();
    cabrolixPollPads();
    if (milliseconds <= 0 && !browser().paced) {
        cabrolixYieldNow();
    } else {
        emscripten_sleep(static_cast<unsigned>(milliseconds > 0 ? milliseconds : 0));
    }
    // An import the page handed over meanwhile: the browser's time, not the game's frame.
    webSavesTurn();
    browser().lastYield = hostNanos();
    browser().yieldedNanos += browser().lastYield - from;
    serviceTicks(hostNanos());
}

void show() {
    Browser& state = browser();
    if (!state.started) return;
    if (currentScreenMode() == ScreenMode::Text) {
        state.pixels.resize(static_cast<size_t>(kConsolePixelWidth) * kConsolePixelHeight);
        consoleToArgb(state.pixels.data(), kConsolePixelWidth);
        for (uint32_t& pixel : state.pixels) {
            // 0xAARRGGBB to the canvas's byte order, R G B A.
            pixel = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
        }
        cabrolixCanvasShow(
            state.pixels.data(), kConsolePixelWidth, kConsolePixelHeight, kConsolePixelWidth, kConsolePixelHeight, 1);
    } else {
        const Image& page = *screenImage();
        if (page.width <= 0 || page.height <= 0) return;
        paletteToArgb(hardwarePalette(), state.lookup);
        for (uint32_t& colour : state.lookup) {
            colour = (colour & 0xFF00FF00u) | (colour >> 16 & 0xFFu) | (colour & 0xFFu) << 16;
        }
        state.pixels.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
        pageToArgb(page, state.lookup, state.pixels.data(), page.width);
        // 320x200 is shown at 4:3 like on a monitor; other sizes have square pixels.
        const int32_t aspectHeight = page.width == 320 && page.height == 200 ? 240 : page.height;
        cabrolixCanvasShow(state.pixels.data(), page.width, page.height, page.width, aspectHeight, 0);
    }
    state.dirty = false;
    state.lastShown = hostNanos();
}

void refreshIfDue() {
    Browser& state = browser();
    if (state.dirty && hostNanos() - state.lastShown >= kRefreshNanos) show();
}

// Between yields the browser delivers no events; a poll only brings the clock up to date,
// and gives the browser its turn when the game has not done so for a while.
void pollTurn() {
    serviceTicks(hostNanos());
    refreshIfDue();
    Browser& state = browser();
    if (!state.waited) {
        // The first look for a key: what the player has to answer is on the page from now on.
        state.waited = true;
        show();
        cabrolixFirstQuestion();
    }
    // Unpaced, the browser shows the canvas and hands over keys once a display frame.
    if (hostNanos() - state.lastYield >= (state.paced ? kPollYieldNanos : kFrameNanos)) yieldFor(0);
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && event->altKey && std::strcmp(event->code, "Enter") == 0) {
        // Alt+Enter belongs to the page, not to the game.
        if (!event->repeat) cabrolixToggleFullscreen();
        return EM_TRUE;
    }
    const WebKey key = webKeyFor(event->code);
    if (key.scancode == 0) return EM_FALSE; // not the game's: the browser keeps it
    if (down) {
        keyboardPress(key.scancode, key.extended, event->repeat != 0);
    } else {
        keyboardRelease(key.scancode, key.extended);
    }
    return EM_TRUE; // the game's key: no scrolling, no browser shortcut
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    // Touch controls and pads are pressed again at their next touch or look, as keys are.
    webPadLetGo(INT32_MIN, INT32_MAX);
    keyboardReleaseAll();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    Browser& state = browser();
    state.dirty = true;
    state.lastShown = -kRefreshNanos;
    return EM_FALSE;
}

} // namespace

int64_t backendNowNanos() { return hostNanos(); }

void backendPagePresented() {
    Browser& state = browser();
    show();
    state.workNanos += hostNanos() - state.frameStart - state.yieldedNanos;
    ++state.presents;
    if (state.paced) {
        // The browser draws the canvas when the game gives it its turn: every present does.
        const int64_t wait = state.lastPresent + kFrameNanos - hostNanos();
        yieldFor(wait > 0 ? static_cast<int32_t>(wait / 1'000'000) : 0);
    } else if (hostNanos() - state.lastYield >= kFrameNanos) {
        // A timed demo draws flat out, and the browser shows what is there once a display frame.
        yieldFor(0);
    }
    state.lastPresent = hostNanos();
    state.frameStart = state.lastPresent;
    state.yieldedNanos = 0;
}

// The game's average time per present in milliseconds since the last call (0 without presents):
// the time between presents less what was given to the browser, drawing the canvas included.
extern "C" EMSCRIPTEN_KEEPALIVE double cabrolixFrameMilliseconds() {
    Browser& state = browser();
    const double average =
        state.presents > 0 ? static_cast<double>(state.workNanos) / 1e6 / static_cast<double>(state.presents) : 0.0;
    state.workNanos = 0;
    state.presents = 0;
    return average;
}

// The page's touch controls and the browser's gamepads (see web_pad.h); source numbers are the
// page's, action numbers the slots'.
extern "C" EMSCRIPTEN_KEEPALIVE void cabrolixPadHold(int32_t source, int32_t action, int32_t down) {
    webPadHold(source, static_cast<Action>(action), down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cabrolixPadHoldKey(int32_t source, int32_t scancode, int32_t down) {
    webPadHoldKey(source, scancode, down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cabrolixPadLetGo(int32_t first, int32_t last) { webPadLetGo(first, last); }

void reportCabPosition(float x, float y) { cabrolixCabPosition(x, y); }

void backendPageTouched() { browser().dirty = true; }

void backendModeChanged() {
    browser().dirty = true;
    show();
}

void platformStartup() {
    static bool started = false;
    if (started) return;
    started = true;
    hostNanos();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, onBlur);
    emscripten_set_resize_callback(window, nullptr, EM_TRUE, onResize);
    // The stored options, settings and careers are read in before the game looks for them.
    webFilesStart();
}

void platformOpen(const LaunchOptions& options) {
    Browser& state = browser();
    if (state.started) return;
    state.paced = options.paced;
    // The page has one FM core and its own fullscreen button: only the music's repeat applies.
    webAudioOpen();
    soundDevices().cd.setRepeat(options.musicRepeat);
    // The disc's table of contents is there before the game looks for the drive.
    webCdLoad();
    state.started = true;
    show();
}

void exitProgram(int32_t code) {
    webFilesFinish();
    cabrolixEnded(code);
    std::exit(code);
}

bool keyDown(int32_t scancode) {
    pollTurn();
    return keyboardIsDown(scancode);
}

std::string readKey() {
    pollTurn();
    return keyboardNextKey();
}

void pollEvents() { pollTurn(); }

bool readEvent(InputEvent& event) {
    pollTurn();
    return keyboardNextEvent(event);
}

void sleepMs(int32_t milliseconds) {
    refreshIfDue();
    yieldFor(milliseconds);
    refreshIfDue();
}
