#include "platform/devices/coupling_filter.h"

#include <cmath>
#include "platform/rounding.h"

void CouplingFilter::open(int32_t sampleRate) {
    // The RC filter's pole at this rate: RC / (RC + 1 / rate) with RC = 1 / (2 pi corner).
    const double rc = 1.0 / (2.0 * M_PI * cornerHertz);
    pole_ = sampleRate > 0 ? rc / (rc + 1.0 / sampleRate) : 1.0;
    reset();
}

void CouplingFilter::reset() {
    lastIn_ = 0.0;
    lastOut_ = 0.0;
}

void CouplingFilter::pass(int32_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const double in = samples[i];
        lastOut_ = pole_ * (lastOut_ + in - lastIn_);
        lastIn_ = in;
        samples[i] = static_cast<int32_t>(platformRoundHalfEven64(lastOut_));
    }
}
