#include "platform/devices/coupling_filter.h"

#include <algorithm>
#include <cmath>
#include "platform/rounding.h"

namespace {
constexpr double kRestLevel = 1e-6;
} // namespace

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
    // Silence into a filter at rest comes out as silence: the quiet menus cost nothing here.
    if (lastIn_ == 0.0 && lastOut_ == 0.0 && std::all_of(samples, samples + count, [](int32_t s) { return s == 0; }))
        return;
    for (size_t i = 0; i < count; ++i) {
        const double in = samples[i];
        lastOut_ = pole_ * (lastOut_ + in - lastIn_);
        lastIn_ = in;
        // A charge far below a step of the output is let go once the input has fallen silent,
        // so that the filter comes to rest instead of dwindling for ever.
        if (in == 0.0 && std::fabs(lastOut_) < kRestLevel) lastOut_ = 0.0;
        samples[i] = static_cast<int32_t>(platformRoundHalfEven64(lastOut_));
    }
}
