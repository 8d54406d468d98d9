// The 1024 Hz real-time-clock tick and clock seconds.
#include "core/frame_timer.h"

namespace {
constexpr uint16_t cmosIndex = 0x70;
constexpr uint16_t cmosData = 0x71;
constexpr uint16_t masterPic = 0x20;
constexpr uint16_t slavePic = 0xA0;
constexpr uint16_t slaveMask = 0xA1;
constexpr int32_t clockVector = 0x70;
// The handler's code as the host pages it: a few instructions.
constexpr size_t handlerCodeBytes = 55;

const void* handlerCode(InterruptHandler handler) { return reinterpret_cast<const void*>(handler); }
} // namespace

void countTick(FrameTimer& timer) {
    timer.tickCount.fetch_add(1, std::memory_order_relaxed);
    // Status register C must be read or the clock raises no further interrupts.
    outPort(cmosIndex, 0x8C);
    inPort(cmosData);
    outPort(cmosIndex, 0x0D);
    inPort(cmosData);
    outPort(slavePic, 0x20);
    outPort(masterPic, 0x20);
    // The previous handler is deliberately not chained: nobody else wants 1024 calls a second.
}

void installTick(FrameTimer& timer, InterruptHandler handler) {
    // The timer lives in the one flat segment the handler runs in, so it is reachable as it is.
    disableInterrupts();
    outPort(cmosIndex, 0x8A);
    uint8_t rate = inPort(cmosData);
    outPort(cmosIndex, 0x8A);
    outPort(cmosData, static_cast<uint8_t>((rate & 0xF0) | 6)); // 32768 Hz / 32 = 1024 Hz
    outPort(cmosIndex, 0x8B);
    uint8_t control = inPort(cmosData);
    outPort(cmosIndex, 0x8B);
    outPort(cmosData, static_cast<uint8_t>(control | 0x40)); // periodic interrupt on
    outPort(cmosIndex, 0x0D);
    inPort(cmosData);
    enableInterrupts();
    outPort(slaveMask, static_cast<uint8_t>(inPort(slaveMask) & ~1u)); // unmask line 8
    timer.savedHandler = getInterruptVector(clockVector);
    timer.handler = handler;
    lockMemory(handlerCode(handler), handlerCodeBytes);
    lockMemory(&timer, sizeof timer);
    setInterruptVector(clockVector, handler);
}

void uninstallTick(FrameTimer& timer) {
    disableInterrupts();
    outPort(cmosIndex, 0x8B);
    uint8_t control = inPort(cmosData);
    outPort(cmosIndex, 0x8B);
    outPort(cmosData, static_cast<uint8_t>(control & 0xBF)); // periodic interrupt off
    outPort(cmosIndex, 0x0D);
    inPort(cmosData);
    enableInterrupts();
    setInterruptVector(clockVector, timer.savedHandler);
    unlockMemory(handlerCode(timer.handler), handlerCodeBytes);
    unlockMemory(&timer, sizeof timer);
    timer.handler = nullptr;
}

double clockSeconds(const FrameTimer& timer) {
    // The ticks the clock has raised since the machine was last touched are counted first.
    deliverDueTicks();
    return static_cast<double>(timer.tickCount.load(std::memory_order_relaxed)) / 1024.0;
}
