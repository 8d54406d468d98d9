#include "platform/devices/speaker_tone.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t soundingBit = 1u << 31;
constexpr double amplitude = 6000.0;
constexpr double rampSeconds = 0.002;

// The correction a band-limited step needs near a jump, over one sample on either side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

} // namespace

void SpeakerTone::writePort(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x43:
        // Only channel 2 feeds the speaker; a latch command (access 0) changes nothing here.
        if ((value >> 6) == 2 && ((value >> 4) & 3) != 0) {
            accessMode_ = (value >> 4) & 3;
            expectHigh_ = accessMode_ == 2;
        }
        break;
    case 0x42:
        if (accessMode_ == 1) {
            count_ = value;
        } else if (accessMode_ == 2) {
            count_ = static_cast<uint32_t>(value) << 8;
        } else if (!expectHigh_) {
            lowByte_ = value;
            expectHigh_ = true;
            return; // the count takes effect with its high byte
        } else {
            count_ = static_cast<uint32_t>(value) << 8 | lowByte_;
            expectHigh_ = false;
        }
        publish();
        break;
    case 0x61:
        port61_ = value;
        publish();
        break;
    default: break;
    }
}

uint8_t SpeakerTone::readPort(uint16_t port) {
    if (port != 0x61) {
        return 0xFF;
    }
    // Bit 4 (memory refresh) toggles on every read, as timing loops expect of it.
    port61_ ^= 0x10;
    return port61_;
}

void SpeakerTone::powerCycle() {
    accessMode_ = 3;
    expectHigh_ = false;
    lowByte_ = 0;
    count_ = 0;
    port61_ = 0;
    shared_.store(0);
    phase_ = 0.0;
    level_ = 0.0;
}

uint32_t SpeakerTone::divisor() const { return count_; }

bool SpeakerTone::sounding() const { return (port61_ & 0x03) == 0x03; }

void SpeakerTone::publish() {
    const uint32_t count = count_ == 0 ? 65536u : count_;
    shared_.store(count | (sounding() ? soundingBit : 0u), std::memory_order_release);
}

void SpeakerTone::render(int32_t* out, size_t frames, int32_t sampleRate) {
    const uint32_t state = shared_.load(std::memory_order_acquire);
    const uint32_t count = state & 0x1FFFF;
    const double frequency = count == 0 ? 0.0 : timerHz / count;
    const double dt = frequency / sampleRate;
    // At or above half the output rate the tone cannot be represented: it stays silent.
    const bool audible = (state & soundingBit) != 0 && dt > 0.0 && dt < 0.5;
    const double target = audible ? amplitude : 0.0;
    const double step = amplitude / (rampSeconds * sampleRate);
    for (size_t i = 0; i < frames; ++i) {
        if (level_ < target) {
            level_ = std::min(target, level_ + step);
        } else if (level_ > target) {
            level_ = std::max(target, level_ - step);
        }
        if (level_ == 0.0) {
            continue;
        }
        if (dt > 0.0 && dt < 0.5) {
            double square = phase_ < 0.5 ? 1.0 : -1.0;
            square += polyBlep(phase_, dt);
            double half = phase_ + 0.5;
            if (half >= 1.0) {
                half -= 1.0;
            }
            square -= polyBlep(half, dt);
            out[i] += static_cast<int32_t>(std::lrint(square * level_));
            phase_ += dt;
            if (phase_ >= 1.0) {
                phase_ -= 1.0;
            }
        }
    }
}
