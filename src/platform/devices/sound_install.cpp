/*
 * Connects the sound devices to the emulated ports and to interrupt 2Fh. Port handlers go straight
 * to the chip or the speaker, while the interrupt handler loads the disc if needed and gives the
 * CD drive a view of conventional memory. Both routes reach the same object through
 * soundDevices().
 */
#include <algorithm>

#include "platform/devices/interrupts.h"
#include "platform/devices/port_map.h"
#include "platform/devices/sound_devices.h"

namespace {

// The transfer area is the conventional memory the drive can reach.
class TransferMemory : public ConventionalMemory {
public:
    bool read(uint32_t linear, void* data, size_t length) override {
        const uint8_t* at = locate(linear, length);
        if (at == nullptr) return false;
        std::copy(at, at + length, static_cast<uint8_t*>(data));
        return true;
    }
    bool write(uint32_t linear, const void* data, size_t length) override {
        uint8_t* at = locate(linear, length);
        if (at == nullptr) return false;
        const uint8_t* from = static_cast<const uint8_t*>(data);
        std::copy(from, from + length, at);
        return true;
    }

private:
    // Splits a linear address into segment and offset, so 0x12345 becomes 0x1234:0x0005. Callers
    // must test for null before they copy.
    static uint8_t* locate(uint32_t linear, size_t length) {
        // Without this limit the cast to 16 bits would wrap: 0x100000 would give segment 0 and
        // reach the bottom of memory.
        if (linear >= 0x100000) return nullptr;
        return conventionalMemory(static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0x0F), length);
    }
};

void multiplexInterrupt(RealModeRegisters& registers) {
    SoundDevices& devices = soundDevices();
    // The disc is looked at when the game first asks for the extension, in its own folder.
    if (!devices.cd.loaded()) {
        // load marks the drive as loaded even when it finds no tracks, so an empty folder is
        // searched once and not on each interrupt.
        devices.cd.load(musicFolder);
    }
    TransferMemory memory;
    devices.cd.interrupt(registers, memory);
}

} // namespace

void installSoundDevices() {
    // The initializer of a static local runs once, which keeps repeated calls from registering the
    // handlers again.
    static const bool installed = [] {
        registerPortDevice(
            0x388,
            0x389,
            [](uint16_t port) { return soundDevices().opl.readPort(port); },
            [](uint16_t port, uint8_t value) { soundDevices().opl.writePort(port, value); });
        registerPortDevice(
            0x42,
            0x43,
            [](uint16_t port) { return soundDevices().speakerTone.readPort(port); },
            [](uint16_t port, uint8_t value) { soundDevices().speakerTone.writePort(port, value); });
        registerPortDevice(
            0x61,
            0x61,
            [](uint16_t port) { return soundDevices().speakerTone.readPort(port); },
            [](uint16_t port, uint8_t value) { soundDevices().speakerTone.writePort(port, value); });
        registerRealModeService(0x2F, multiplexInterrupt);
        return true;
    }();
    (void)installed;
}
