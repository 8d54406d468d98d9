// The virtual clock, the key script and the input half of the interface.
#include <algorithm>
#include <vector>

#include "platform/devices/backend.h"
#include "platform/devices/host_services.h"
#include "platform/devices/interrupts.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/scancodes.h"
#include "platform/devices/sound_devices.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/port_settings.h"
#include "platform/rounding.h"

namespace {

constexpr int64_t kDefaultFrameNanos = 20'000'000;
// Input polls in a row, with no sleep and no present, after which virtual time moves 1 ms:
// a loop that only polls still sees its scripted keys arrive.
constexpr int32_t kPollsPerMillisecond = 10'000;

struct ScriptedKey {
    int64_t atNanos = 0; // by time, when afterPresents is 0
    uint64_t afterPresents = 0;
    int32_t scancode = 0;
    bool down = false;
    uint64_t order = 0; // keeps keys of the same moment in the order they were added
};

struct VirtualMachine {
    int64_t now = 0;
    int64_t frameNanos = kDefaultFrameNanos;
    int64_t refreshNanos = 0; // when set, a present waits for the next boundary of this period
    int64_t limitNanos = 0;
    int32_t pollsWithoutTime = 0;
    uint64_t nextOrder = 0;
    std::vector<ScriptedKey> timed;
    std::vector<ScriptedKey> byPresents;
};

VirtualMachine& machine() {
    static VirtualMachine state;
    return state;
}

int64_t secondsToNanos(double seconds) { return platformRoundHalfEven64(seconds * 1e9); }

void apply(const ScriptedKey& key) {
    bool extended = usuallyExtended(key.scancode);
    if (key.down) {
        keyboardPress(key.scancode, extended, false);
    } else {
        keyboardRelease(key.scancode, extended);
    }
}

void addKey(std::vector<ScriptedKey>& list, ScriptedKey key) {
    key.order = machine().nextOrder++;
    list.push_back(key);
}

// Moves the clock to target, stopping at each scripted key on the way.
void runUntil(int64_t target) {
    VirtualMachine& state = machine();
    state.pollsWithoutTime = 0;
    for (;;) {
        auto next =
            std::min_element(state.timed.begin(), state.timed.end(), [](const ScriptedKey& a, const ScriptedKey& b) {
                return a.atNanos != b.atNanos ? a.atNanos < b.atNanos : a.order < b.order;
            });
        if (next == state.timed.end() || next->atNanos > target) break;
        ScriptedKey key = *next;
        state.timed.erase(next);
        if (key.atNanos > state.now) state.now = key.atNanos;
        serviceTicks(state.now);
        apply(key);
    }
    if (target > state.now) state.now = target;
    serviceTicks(state.now);
    if (state.limitNanos > 0 && state.now > state.limitNanos) {
        throw headless::TimeLimitReached{static_cast<double>(state.now) / 1e9};
    }
}

void advanceNanos(int64_t nanos) { runUntil(machine().now + (nanos > 0 ? nanos : 0)); }

void polled() {
    VirtualMachine& state = machine();
    if (++state.pollsWithoutTime >= kPollsPerMillisecond) advanceNanos(1'000'000);
}

} // namespace

void headlessFramePresented() {
    VirtualMachine& state = machine();
    uint64_t presents = headless::presentCount();
    // Keys waiting for this many presents go in before the next frame starts.
    std::stable_sort(state.byPresents.begin(), state.byPresents.end(), [](const ScriptedKey& a, const ScriptedKey& b) {
        return a.order < b.order;
    });
    std::vector<ScriptedKey> later;
    for (const ScriptedKey& key : state.byPresents) {
        if (key.afterPresents <= presents) {
            apply(key);
        } else {
            later.push_back(key);
        }
    }
    state.byPresents = std::move(later);
    if (state.refreshNanos > 0) {
        // A display paced by its refresh: the present returns at the next boundary after now.
        advanceNanos(state.refreshNanos - state.now % state.refreshNanos);
    } else {
        advanceNanos(state.frameNanos);
    }
}

void headlessResetClock() {
    VirtualMachine& state = machine();
    state = VirtualMachine{};
    // An installed tick goes on counting from the new time 0.
    rebaseTicks();
    serviceTicks(0);
}

int64_t backendNowNanos() { return machine().now; }

namespace headless {

int64_t nowNanos() { return machine().now; }
double nowSeconds() { return static_cast<double>(machine().now) / 1e9; }
void advanceSeconds(double seconds) { advanceNanos(secondsToNanos(seconds)); }
void setFrameTimeSeconds(double seconds) { machine().frameNanos = secondsToNanos(seconds); }
void setRefreshRate(int32_t hertz) { machine().refreshNanos = hertz > 0 ? 1'000'000'000 / hertz : 0; }
void setTimeLimit(double seconds) { machine().limitNanos = seconds > 0 ? secondsToNanos(seconds) : 0; }

void pressKey(int32_t scancode) { apply({0, 0, scancode, true, 0}); }
void releaseKey(int32_t scancode) { apply({0, 0, scancode, false, 0}); }
void requestClose() { keyboardPushCloseRequest(); }

void loseFocus() { keyboardLoseFocus(); }

void pressKeyAt(double seconds, int32_t scancode) {
    addKey(machine().timed, {secondsToNanos(seconds), 0, scancode, true, 0});
}
void releaseKeyAt(double seconds, int32_t scancode) {
    addKey(machine().timed, {secondsToNanos(seconds), 0, scancode, false, 0});
}
void tapKeyAt(double seconds, int32_t scancode, double holdSeconds) {
    pressKeyAt(seconds, scancode);
    releaseKeyAt(seconds + holdSeconds, scancode);
}
void pressKeyAfterPresents(uint64_t presents, int32_t scancode) {
    addKey(machine().byPresents, {0, presents, scancode, true, 0});
}
void releaseKeyAfterPresents(uint64_t presents, int32_t scancode) {
    addKey(machine().byPresents, {0, presents, scancode, false, 0});
}
bool scriptDone() { return machine().timed.empty() && machine().byPresents.empty(); }

} // namespace headless

bool keyDown(int32_t scancode) {
    polled();
    return keyboardIsDown(scancode);
}

std::string readKey() {
    polled();
    return keyboardNextKey();
}

void pollEvents() { polled(); }

bool readEvent(InputEvent& event) {
    polled();
    return keyboardNextEvent(event);
}

void sleepMs(int32_t milliseconds) {
    // A yield still lets a millisecond pass, so waiting loops move towards their keys.
    advanceNanos(static_cast<int64_t>(milliseconds > 0 ? milliseconds : 1) * 1'000'000);
}

void platformStartup() { hostStartup(); }

void platformOpen(const LaunchOptions& options) {
    // The sound devices are on the board from the start (audio_capture.cpp); a test that wants
    // another core or the single play sets it here, as the program would.
    selectFmCore(options.fmCore);
    soundDevices().cd.setRepeat(options.musicRepeat);
}

void exitProgram(int32_t code) { throw headless::ProgramExit{code}; }
