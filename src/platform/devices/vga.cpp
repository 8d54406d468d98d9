#include "platform/devices/vga.h"

#include <cstring>

#include "platform/devices/backend.h"
#include "platform/devices/image_storage.h"
#include "platform/machine.h"

namespace {

struct Display {
    ScreenMode mode = ScreenMode::Text;
    Image page;
    std::array<uint8_t, 768> palette{};
};

Display& display() {
    static Display adapter;
    return adapter;
}

void openPage(int32_t width, int32_t height) {
    Display& adapter = display();
    shapeImage(adapter.page, width, height);
}

} // namespace

Image* screenImage() { return &display().page; }

ScreenMode currentScreenMode() { return display().mode; }

const std::array<uint8_t, 768>& hardwarePalette() { return display().palette; }

void resetDisplay() {
    Display& adapter = display();
    adapter.mode = ScreenMode::Text;
    shapeImage(adapter.page, 0, 0);
    adapter.palette.fill(0);
}

void setHardwarePalette(int32_t index, int32_t red, int32_t green, int32_t blue) {
    if (index < 0 || index > 255) return;
    auto clampComponent = [](int32_t value) {
        return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    };
    Display& adapter = display();
    size_t at = static_cast<size_t>(index) * 3;
    adapter.palette[at] = clampComponent(red);
    adapter.palette[at + 1] = clampComponent(green);
    adapter.palette[at + 2] = clampComponent(blue);
    backendPageTouched();
}

void lockScreen() {}

// Direct writes into the page's pixels end with an unlock; that is when they become visible.
void unlockScreen() { backendPageTouched(); }

// Presentation is paced by the backend, so the retrace has already been waited for.
void waitRetrace() {}

void setTextMode() {
    display().mode = ScreenMode::Text;
    backendModeChanged();
}

void setVgaMode320x200() {
    openPage(320, 200);
    display().mode = ScreenMode::Vga320x200;
    backendModeChanged();
}

bool setGraphicsMode(int32_t width, int32_t height) {
    // One page of 256 colours; anything beyond what a desktop window can show is refused.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    openPage(width, height);
    display().mode = ScreenMode::Graphics;
    backendModeChanged();
    return true;
}

// There is no mouse pointer to show in the first place.
void hideMousePointer() {}

void copyToLinear(uint32_t address, const uint32_t* words, size_t count) {
    if (words == nullptr || count == 0) return;
    const uint64_t start = address;
    const uint64_t end = start + static_cast<uint64_t>(count) * 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(words);

    // Conventional memory: only the transfer area exists.
    uint32_t transferBase = static_cast<uint32_t>(transferSegment()) * 16 + transferOffset();
    uint64_t transferEnd = static_cast<uint64_t>(transferBase) + transferSize();
    if (start < transferEnd && end > transferBase) {
        uint64_t from = start > transferBase ? start : transferBase;
        uint64_t to = end < transferEnd ? end : transferEnd;
        copyToTransfer(from - transferBase, bytes + (from - start), to - from);
    }

    // The VGA window maps onto the visible page only in the 320x200 mode, whose pitch is 320.
    Display& adapter = display();
    const uint64_t windowEnd = static_cast<uint64_t>(kVgaWindowBase) + kVgaWindowBytes;
    if (adapter.mode != ScreenMode::Vga320x200 || start >= windowEnd || end <= kVgaWindowBase) return;
    uint64_t from = start > kVgaWindowBase ? start : kVgaWindowBase;
    uint64_t to = end < windowEnd ? end : windowEnd;
    uint64_t offset = from - kVgaWindowBase;
    const uint8_t* source = bytes + (from - start);
    Image& page = adapter.page;
    while (from < to) {
        uint64_t row = offset / 320;
        uint64_t column = offset % 320;
        uint64_t run = 320 - column;
        if (run > to - from) run = to - from;
        std::memcpy(page.pixels + row * static_cast<uint64_t>(page.pitch) + column, source, run);
        source += run;
        from += run;
        offset += run;
    }
    backendPagePresented();
}
