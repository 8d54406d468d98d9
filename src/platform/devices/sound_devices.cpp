/*
 * Passes port traffic to the FM chip and the speaker, and adds what both render to the caller's
 * samples. Until open has set a positive rate, mixInto returns with the samples untouched and CD
 * time standing still.
 */
#include "platform/devices/sound_devices.h"

#include <algorithm>

SoundDevices::SoundDevices(OplCore core) : opl(core) {}

bool SoundDevices::writePort(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x388:
    case 0x389: opl.writePort(port, value); return true;
    case 0x42:
    case 0x43:
    case 0x61: speakerTone.writePort(port, value); return true;
    default: return false;
    }
}

// Ports 0x42 and 0x43 are taken for writing only; on false, value is left as it was.
bool SoundDevices::readPort(uint16_t port, uint8_t& value) {
    switch (port) {
    case 0x388:
    case 0x389: value = opl.readPort(port); return true;
    case 0x61: value = speakerTone.readPort(port); return true;
    default: return false;
    }
}

void SoundDevices::powerCycle() {
    opl.powerCycle();
    speakerTone.powerCycle();
    coupling_.reset();
}

void SoundDevices::open(int32_t sampleRate) {
    rate_ = sampleRate;
    opl.open(sampleRate);
    coupling_.open(sampleRate);
    mono_.assign(4096, 0);
    speaker_.assign(4096, 0);
}

void SoundDevices::mixInto(int16_t* samples, size_t frames, int32_t channels) {
    if (rate_ <= 0) {
        return;
    }
    // A request above the 4096 frames set up by open grows both buffers, and they stay grown.
    if (mono_.size() < frames) {
        mono_.resize(frames);
        speaker_.resize(frames);
    }
    std::fill(mono_.begin(), mono_.begin() + static_cast<std::ptrdiff_t>(frames), 0);
    std::fill(speaker_.begin(), speaker_.begin() + static_cast<std::ptrdiff_t>(frames), 0);
    opl.render(mono_.data(), frames);
    coupling_.pass(mono_.data(), frames);
    speakerTone.render(speaker_.data(), frames, rate_);
    for (size_t i = 0; i < frames; ++i) {
        // Chip 1000 and speaker 8000 make 1000 + 8000 / 4 = 3000; on a sample already at 30000 the
        // sum stops at 32767.
        const int32_t mixed = mono_[i] + speaker_[i] / speakerMixDivisor;
        for (int32_t c = 0; c < channels; ++c) {
            int16_t& out = samples[i * channels + c];
            out = static_cast<int16_t>(std::clamp(out + mixed, -32768, 32767));
        }
    }
    // CD time follows the frames mixed: 4410 frames at 44100 Hz are 0.1 seconds.
    cd.advance(static_cast<double>(frames) / rate_);
}

SoundDevices& soundDevices() {
    static SoundDevices devices;
    return devices;
}

void selectFmCore(OplCore core) { soundDevices().opl.setCore(core); }
