#include "sound/pc_speaker.h"

#include <algorithm>
#include <cmath>
#include "platform/machine.h"
#include "core/numeric.h"

void speaker(int32_t divisor, bool on) {
    if (on) {
        outPort(0x43, 0xB6);
        outPort(0x42, static_cast<uint8_t>(divisor & 0xFF));
        outPort(0x42, static_cast<uint8_t>((divisor >> 8) & 0xFF));
        outPort(0x61, static_cast<uint8_t>(inPort(0x61) | 0x03));
    } else {
        outPort(0x61, static_cast<uint8_t>(inPort(0x61) & ~0x03));
    }
}

int32_t speakerDivisorFor(double frequency) {
    const double exact = 1193182.0 / (frequency / 2.0);
    // A channel at 0 Hz (or a broken value) would divide by zero; the timer then counts its
    // longest period, which is what a divisor of 0 means to it.
    if (!std::isfinite(exact)) {
        return 0;
    }
    return roundHalfEven(std::clamp(exact, -2147483648.0, 2147483647.0));
}
