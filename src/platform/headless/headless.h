// The headless backend's controls for tests and benchmarks: a virtual clock, scripted keys,
// captured frames and the text console. Everything runs on the caller's thread, in order,
// so a scripted session is the same every time.
//
// Virtual time moves only when the game sleeps (sleepMs(0) counts as 1 ms), when it presents
// a frame (the visible page replaced by a full-screen put or a VGA-window copy: one frame
// time, 20 ms unless set), when a test advances it, or when the game polls input many times
// in a row without either. Clock ticks and scripted keys due on the way are delivered at
// their exact virtual times, ticks first.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices/text_console.h"
#include "platform/devices/vga.h"

namespace headless {

// Thrown by exitProgram: the test catches it where the real program would have ended.
struct ProgramExit {
    int32_t code = 0;
};
// Thrown by the platform once virtual time passes the limit set with setTimeLimit.
struct TimeLimitReached {
    double seconds = 0.0;
};

// Back to a fresh machine as far as tests see it: text mode, empty page, black palette, blank
// console, no keys, no script, no frames, virtual time 0, default frame time, no time limit,
// free memory and date from the host. Interrupt vectors and the clock chip are kept, so a tick
// installed at start-up goes on.
void reset();

// Fixed answers for freeMemoryBytes() and today(), for sessions that must not depend on the host.
void setFreeMemoryBytes(uint64_t bytes);
void setToday(int32_t month, int32_t day, int32_t year);

int64_t nowNanos();
double nowSeconds();
// Moves virtual time forward, delivering ticks and scripted keys on the way.
void advanceSeconds(double seconds);
void setFrameTimeSeconds(double seconds);
// A display refreshing this often (0, the default, is off): each present then returns at the
// next boundary of the refresh period on the virtual clock instead of after one frame time.
void setRefreshRate(int32_t hertz);
// 0 (the default) means no limit.
void setTimeLimit(double seconds);

// Keys now. The grey cursor keys (usuallyExtended) are pressed as extended keys.
void pressKey(int32_t scancode);
void releaseKey(int32_t scancode);
// The window's close button: queues the close request.
void requestClose();
// Another window takes the keyboard: every held key is let go and the game hears of it.
void loseFocus();
// Keys later, at a virtual time or once the given number of frames has been presented.
void pressKeyAt(double seconds, int32_t scancode);
void releaseKeyAt(double seconds, int32_t scancode);
// Press at the time, release holdSeconds later.
void tapKeyAt(double seconds, int32_t scancode, double holdSeconds = 0.1);
void pressKeyAfterPresents(uint64_t presents, int32_t scancode);
void releaseKeyAfterPresents(uint64_t presents, int32_t scancode);
// Whether every scripted key has been delivered.
bool scriptDone();

// One presented picture: the page as it was shown and the hardware palette then.
struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    ScreenMode mode = ScreenMode::Text;
    std::vector<uint8_t> pixels;        // width x height, no padding
    std::array<uint8_t, 768> palette{}; // red, green, blue per index
    uint64_t number = 0;                // 1 for the first present
    int64_t timeNanos = 0;
};

uint64_t presentCount();
// Runs after every present, once the scripted keys and the frame time are through, so a test
// can watch the game and press or release keys for the next frame (a driver in the loop).
// An empty function removes it; reset() removes it too.
void setPresentHook(std::function<void()> hook);
// Keeps every presented frame from now on (off by default; the last one is always kept).
void setFrameCapture(bool keepEveryFrame);
const std::vector<Frame>& capturedFrames();
// The last presented frame (empty before the first present).
const Frame& lastFrame();
// The visible page as it is now, presented or not.
Frame currentPage();
// The frame's colours, 0xRRGGBB per pixel.
std::vector<uint32_t> frameRgb(const Frame& frame);
// The text console as a 640x400 picture in 0xRRGGBB.
std::vector<uint32_t> consoleRgb();
// Writes 0xRRGGBB pixels as an image file; false when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint32_t>& rgb, int32_t width, int32_t height);
bool writePpm(const std::string& path, const std::vector<uint32_t>& rgb, int32_t width, int32_t height);

// The text console, rows and columns from 1.
ConsoleCell cell(int32_t row, int32_t column);
std::string rowText(int32_t row);

} // namespace headless
