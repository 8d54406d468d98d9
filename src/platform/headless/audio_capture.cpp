#include "platform/headless/audio_capture.h"

#include "platform/devices/sound_devices.h"

namespace {
// The headless machine has its sound devices on the board from the start.
const bool soundInstalled = (installSoundDevices(), true);
} // namespace

std::vector<int16_t> captureAudio(size_t frames) {
    SoundDevices& devices = soundDevices();
    if (devices.sampleRate() != headlessAudioRate) {
        devices.open(headlessAudioRate);
    }
    std::vector<int16_t> samples(frames, 0);
    devices.mixInto(samples.data(), frames, 1);
    return samples;
}
