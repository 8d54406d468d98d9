#include "platform/devices/cmos_clock.h"

#include <array>
#include <ctime>

#include "platform/devices/backend.h"
#include "platform/devices/interrupts.h"

namespace {

struct Cmos {
    std::array<uint8_t, 128> registers{};
    uint8_t index = 0x0D;
    bool nmiMasked = false;
};

constexpr uint8_t kRegisterA = 0x0A;
constexpr uint8_t kRegisterB = 0x0B;
constexpr uint8_t kRegisterC = 0x0C;
constexpr uint8_t kRegisterD = 0x0D;

void powerOn(Cmos& cmos) {
    cmos.registers.fill(0);
    cmos.registers[kRegisterA] = 0x26; // 32768 Hz time base, rate 6 (1024 Hz)
    cmos.registers[kRegisterB] = 0x02; // 24-hour BCD, no interrupts enabled
    cmos.registers[kRegisterC] = 0x00;
    cmos.registers[kRegisterD] = 0x80; // battery good
    cmos.index = kRegisterD;
    cmos.nmiMasked = false;
}

Cmos& cmos() {
    static Cmos chip = [] {
        Cmos fresh;
        powerOn(fresh);
        return fresh;
    }();
    return chip;
}

uint8_t toBcd(int value) { return static_cast<uint8_t>(((value / 10) << 4) | (value % 10)); }

// The time-of-day registers follow the host's local clock, in BCD or binary as register B asks.
uint8_t timeRegister(uint8_t index) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int value = 0;
    switch (index) {
    case 0x00: value = local.tm_sec; break;
    case 0x02: value = local.tm_min; break;
    case 0x04: value = local.tm_hour; break;
    case 0x06: value = local.tm_wday + 1; break;
    case 0x07: value = local.tm_mday; break;
    case 0x08: value = local.tm_mon + 1; break;
    case 0x09: value = local.tm_year % 100; break;
    case 0x32: value = (local.tm_year + 1900) / 100; break;
    default: return cmos().registers[index];
    }
    if ((cmos().registers[kRegisterB] & 0x04) != 0) return static_cast<uint8_t>(value);
    return toBcd(value);
}

} // namespace

uint8_t cmosRegister(uint8_t index) { return cmos().registers[index & 0x7F]; }

int32_t cmosPeriodicRate() {
    const Cmos& chip = cmos();
    if ((chip.registers[kRegisterB] & 0x40) == 0) return 0;
    int32_t rate = chip.registers[kRegisterA] & 0x0F;
    if (rate == 0) return 0;
    // Rates 1 and 2 repeat the slow end of the divider chain, as the chip does.
    if (rate <= 2) return 32768 >> (rate + 6);
    return 32768 >> (rate - 1);
}

void resetCmos() { powerOn(cmos()); }

void cmosFlagPeriodicInterrupt() { cmos().registers[kRegisterC] |= 0xC0; }

uint8_t cmosReadPort(uint16_t port) {
    Cmos& chip = cmos();
    if (port == 0x70) return 0xFF; // the index register is write-only
    uint8_t index = chip.index;
    if (index == kRegisterC) {
        // Reading status register C acknowledges the interrupt and clears its flags.
        uint8_t value = chip.registers[kRegisterC];
        chip.registers[kRegisterC] = 0;
        return value;
    }
    return timeRegister(index);
}

void cmosWritePort(uint16_t port, uint8_t value) {
    Cmos& chip = cmos();
    if (port == 0x70) {
        chip.index = value & 0x7F;
        chip.nmiMasked = (value & 0x80) != 0;
        return;
    }
    switch (chip.index) {
    case kRegisterA:
        chip.registers[kRegisterA] = static_cast<uint8_t>((value & 0x7F) | (chip.registers[kRegisterA] & 0x80));
        break;
    case kRegisterC:
    case kRegisterD: break; // read-only status registers
    default: chip.registers[chip.index] = value; break;
    }
    // The periodic interrupt runs from the moment its rate or enable bit is written.
    if (chip.index == kRegisterA || chip.index == kRegisterB) serviceTicks(backendNowNanos());
}
