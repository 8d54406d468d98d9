#include "platform/devices/interrupt_controllers.h"

#include <array>

namespace {

struct Controller {
    uint8_t mask = 0;
    uint64_t endOfInterrupts = 0;
};

std::array<Controller, 2>& controllers() {
    // Power-on masks as a typical BIOS leaves them: timer, keyboard and cascade open on the
    // master, the clock line (IRQ 8) masked on the slave until someone asks for it.
    static std::array<Controller, 2> both{Controller{0xB8, 0}, Controller{0x8F, 0}};
    return both;
}

Controller& controllerFor(uint16_t port) { return controllers()[(port & 0x80) != 0 ? 1 : 0]; }

} // namespace

uint8_t picReadPort(uint16_t port) {
    // Only the mask register is readable in the state we keep; the command port reads as 0.
    if ((port & 1) != 0) return controllerFor(port).mask;
    return 0;
}

void picWritePort(uint16_t port, uint8_t value) {
    Controller& controller = controllerFor(port);
    if ((port & 1) != 0) {
        controller.mask = value;
    } else if ((value & 0xE0) == 0x20 || (value & 0xE0) == 0x60) {
        ++controller.endOfInterrupts; // non-specific or specific EOI
    }
}

uint8_t picMask(int32_t controller) { return controllers()[controller != 0 ? 1 : 0].mask; }

uint64_t picEndOfInterruptCount(int32_t controller) { return controllers()[controller != 0 ? 1 : 0].endOfInterrupts; }
