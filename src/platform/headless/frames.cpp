// Presented frames, the console and reset for the headless backend.
#include <cstring>

#include "platform/devices/backend.h"
#include "platform/devices/host_services.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/pixel_convert.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace {

// Keeps the record of presented pages that tests look at, and returns the headless machine to its
// start. A present snapshots the visible page, stores it, lets headlessFramePresented deliver keys
// and move the clock, and runs the hook last. One static record holds the count, the frames, the
// capture switch and the hook, so settings last until reset() replaces it. lastFrame() and
// capturedFrames() give references into that record, so what they show changes with later
// presents.
struct Frames {
    uint64_t presents = 0;
    bool keepEvery = false;
    headless::Frame last;
    std::vector<headless::Frame> kept;
    std::function<void()> hook;
};

Frames& frames() {
    static Frames record;
    return record;
}

} // namespace

void backendPagePresented() {
    Frames& record = frames();
    // Counted before headlessFramePresented runs, since that compares presentCount() with the
    // scripted keys: a key due after 1 present goes in during the first one.
    ++record.presents;
    record.last = headless::currentPage();
    record.last.number = record.presents;
    if (record.keepEvery) record.kept.push_back(record.last);
    // May throw TimeLimitReached; the frame is recorded by then, but the hook is skipped. The
    // snapshot's time is the one before this call moves the clock.
    headlessFramePresented();
    if (record.hook) {
        // A copy, so the hook may replace itself.
        std::function<void()> hook = record.hook;
        hook();
    }
}

void backendPageTouched() {}
void backendModeChanged() {}

namespace headless {

void reset() {
    resetDisplay();
    resetConsole();
    resetKeyboard();
    headlessResetClock();
    overrideFreeMemory(std::nullopt);
    overrideToday(std::nullopt);
    frames() = Frames{};
}

void setFreeMemoryBytes(uint64_t bytes) { overrideFreeMemory(bytes); }

void setToday(int32_t month, int32_t day, int32_t year) { overrideToday(Date{month, day, year}); }

uint64_t presentCount() { return frames().presents; }

void setPresentHook(std::function<void()> hook) { frames().hook = std::move(hook); }

void setFrameCapture(bool keepEveryFrame) { frames().keepEvery = keepEveryFrame; }

const std::vector<Frame>& capturedFrames() { return frames().kept; }

const Frame& lastFrame() { return frames().last; }

Frame currentPage() {
    const Image& page = *screenImage();
    Frame frame;
    frame.width = page.width;
    frame.height = page.height;
    frame.mode = currentScreenMode();
    frame.pixels.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
    for (int32_t y = 0; y < page.height; ++y) {
        // Row by row because pitch can exceed width: with width 100 and pitch 112, row 1 is read
        // from byte 112 and stored at 100.
        std::memcpy(frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(page.width),
                    page.pixels + static_cast<size_t>(y) * static_cast<size_t>(page.pitch),
                    static_cast<size_t>(page.width));
    }
    frame.palette = hardwarePalette();
    frame.number = frames().presents;
    frame.timeNanos = nowNanos();
    return frame;
}

std::vector<uint32_t> frameRgb(const Frame& frame) {
    std::vector<uint32_t> rgb(frame.pixels.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        size_t at = static_cast<size_t>(frame.pixels[i]) * 3;
        rgb[i] = (static_cast<uint32_t>(frame.palette[at]) << 16) |
                 (static_cast<uint32_t>(frame.palette[at + 1]) << 8) | frame.palette[at + 2];
    }
    return rgb;
}

std::vector<uint32_t> consoleRgb() {
    std::vector<uint32_t> rgb(static_cast<size_t>(kConsolePixelWidth) * kConsolePixelHeight);
    consoleToArgb(rgb.data(), kConsolePixelWidth);
    for (uint32_t& pixel : rgb) pixel &= 0xFFFFFF;
    return rgb;
}

ConsoleCell cell(int32_t row, int32_t column) { return consoleCell(row, column); }
std::string rowText(int32_t row) { return consoleRowText(row); }

} // namespace headless
