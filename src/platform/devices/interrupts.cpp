/*
 * Delivers clock interrupts in software: the ticks due are worked out from elapsed time, and the
 * handler runs as a plain call on the thread that asked. Changing a vector, enabling interrupts
 * and deliverDueTicks all lead to serviceTicks, which takes its rate from the CMOS registers. The
 * machine lock guards the tick state and both handler tables, while the interrupt flag is atomic.
 * Real-mode interrupts go to registered callbacks instead, with a static buffer standing in for
 * conventional memory.
 */
#include "platform/devices/interrupts.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/devices/backend.h"
#include "platform/devices/cmos_clock.h"
#include "platform/devices/machine_lock.h"

namespace {

constexpr int32_t kClockVector = 0x70;
constexpr int64_t kNanosPerSecond = 1'000'000'000;

// What the BIOS leaves on the clock vector: acknowledge the chip and both controllers.
void biosClockHandler() {
    // Selecting register C and reading it clears the chip's interrupt flags; the value itself is
    // not needed. The end-of-interrupt commands then go to the slave first and the master second.
    outPort(0x70, 0x0C);
    inPort(0x71);
    outPort(0xA0, 0x20);
    outPort(0x20, 0x20);
}

std::array<InterruptHandler, 256>& vectors() {
    static std::array<InterruptHandler, 256> table = [] {
        std::array<InterruptHandler, 256> fresh{};
        fresh[kClockVector] = biosClockHandler;
        return fresh;
    }();
    return table;
}

std::array<RealModeService, 256>& realModeServices() {
    static std::array<RealModeService, 256> table{};
    return table;
}

std::atomic<bool>& interruptFlag() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

struct TickPhase {
    bool running = false;
    int32_t rate = 0;
    int64_t baseNanos = 0; // start of the current second of ticks
    int64_t ticksThisSecond = 0;
    uint64_t delivered = 0;
    bool inside = false; // a handler is running now
};

TickPhase& tickPhase() {
    static TickPhase phase;
    return phase;
}

// The transfer area: a few KB of conventional memory at a fixed real-mode address.
constexpr uint16_t kTransferSegment = 0x2000;
constexpr uint16_t kTransferOffset = 0x0000;
constexpr size_t kTransferSize = 8192;

std::array<uint8_t, kTransferSize>& transferArea() {
    static std::array<uint8_t, kTransferSize> area{};
    return area;
}

} // namespace

void serviceTicks(int64_t nowNanos) {
    // setInterruptVector calls in here with the lock already held, so the lock must let its owner
    // take it again.
    std::lock_guard guard(machineLock());
    TickPhase& phase = tickPhase();
    // A handler that writes CMOS register A or B comes back here through cmosWritePort; the inside
    // flag makes that nested call return instead of recursing.
    if (phase.inside || !interruptFlag().load()) return;
    phase.inside = true;
    for (;;) {
        // Vector and rate are read again on each pass, because the handler just run may have
        // changed either.
        InterruptHandler handler = vectors()[kClockVector];
        int32_t rate = cmosPeriodicRate();
        // Forgetting the phase here means that time spent without a handler or a rate is not made
        // up in ticks later.
        if (handler == nullptr || rate == 0) {
            phase.running = false;
            break;
        }
        if (!phase.running || rate != phase.rate) {
            // Periodic interrupts (re)started: the first tick falls one period from now.
            phase.running = true;
            phase.rate = rate;
            phase.baseNanos = nowNanos;
            phase.ticksThisSecond = 0;
            break;
        }
        // Moving the base by exactly one second after a full set of ticks keeps the rounding below
        // from building up into drift.
        if (phase.ticksThisSecond >= rate) {
            phase.baseNanos += kNanosPerSecond;
            phase.ticksThisSecond -= rate;
        }
        int64_t elapsed = nowNanos - phase.baseNanos;
        if (elapsed < 0) break;
        // At 1024 Hz, 2.5 ms gives 2.56, so two ticks are due. From one second on the figure is
        // capped at the rate: after 3 s it is 1024, and the loop works through the seconds one at
        // a time.
        int64_t due = elapsed >= kNanosPerSecond ? rate : elapsed * rate / kNanosPerSecond;
        if (phase.ticksThisSecond >= due) break;
        // Counting and flagging come before the call, so the handler finds its flags set in
        // register C and its own tick in ticksDelivered.
        ++phase.ticksThisSecond;
        ++phase.delivered;
        cmosFlagPeriodicInterrupt();
        handler();
        // A handler that disables interrupts ends the catch-up. The phase is kept, so ticks still
        // due can be delivered once interrupts are enabled.
        if (!interruptFlag().load()) break;
    }
    phase.inside = false;
}

void deliverDueTicks() { serviceTicks(backendNowNanos()); }

uint64_t ticksDelivered() {
    std::lock_guard guard(machineLock());
    return tickPhase().delivered;
}

void rebaseTicks() {
    std::lock_guard guard(machineLock());
    // The next serviceTicks call takes its own time as the new base, so overdue ticks are dropped
    // instead of arriving in a burst.
    tickPhase().running = false;
}

bool interruptsEnabled() { return interruptFlag().load(); }

void disableInterrupts() { interruptFlag().store(false); }
void enableInterrupts() {
    // The flag has to be set first, since serviceTicks returns at once while it is clear.
    interruptFlag().store(true);
    serviceTicks(backendNowNanos());
}

InterruptHandler getInterruptVector(int32_t vector) {
    std::lock_guard guard(machineLock());
    if (vector < 0 || vector > 255) return nullptr;
    return vectors()[static_cast<size_t>(vector)];
}

void setInterruptVector(int32_t vector, InterruptHandler handler) {
    std::lock_guard guard(machineLock());
    if (vector < 0 || vector > 255) return;
    vectors()[static_cast<size_t>(vector)] = handler;
    // A new clock handler starts its ticks from now.
    serviceTicks(backendNowNanos());
}

// Nothing here is ever paged out, so locking has nothing to do.
void lockMemory(const void*, size_t) {}
void unlockMemory(const void*, size_t) {}

void registerRealModeService(int32_t vector, RealModeService service) {
    std::lock_guard guard(machineLock());
    if (vector < 0 || vector > 255) return;
    realModeServices()[static_cast<size_t>(vector)] = service;
}

void realModeInterrupt(int32_t vector, RealModeRegisters& registers) {
    // The service is copied under the lock but called after this guard is released, so the guard
    // is not held while the service runs.
    RealModeService service = nullptr;
    {
        std::lock_guard guard(machineLock());
        if (vector >= 0 && vector <= 255) service = realModeServices()[static_cast<size_t>(vector)];
    }
    // An interrupt nobody answers returns the registers untouched, as an empty vector does.
    if (service != nullptr) service(registers);
}

uint16_t transferSegment() { return kTransferSegment; }
uint16_t transferOffset() { return kTransferOffset; }
size_t transferSize() { return kTransferSize; }

void copyToTransfer(size_t offset, const void* data, size_t length) {
    // This test keeps the unsigned subtraction below from wrapping. Longer copies are cut without
    // notice: offset 8190 with length 10 copies 2 bytes.
    if (offset >= kTransferSize) return;
    size_t count = length < kTransferSize - offset ? length : kTransferSize - offset;
    std::memcpy(transferArea().data() + offset, data, count);
}

void copyFromTransfer(size_t offset, void* data, size_t length) {
    if (offset >= kTransferSize) return;
    size_t count = length < kTransferSize - offset ? length : kTransferSize - offset;
    std::memcpy(data, transferArea().data() + offset, count);
}

uint8_t* conventionalMemory(uint16_t segment, uint16_t offset, size_t length) {
    // Different pairs can name the same byte: 0x2000:0x0010 and 0x2001:0x0000 both give 0x20010,
    // which is 16 bytes into the area.
    uint32_t linear = static_cast<uint32_t>(segment) * 16 + offset;
    uint32_t base = static_cast<uint32_t>(kTransferSegment) * 16 + kTransferOffset;
    // The whole range must fit, or the result is null. Testing linear against base first keeps the
    // later subtractions from wrapping; a zero length exactly at the end is accepted.
    if (linear < base || linear - base > kTransferSize || length > kTransferSize - (linear - base)) return nullptr;
    return transferArea().data() + (linear - base);
}
