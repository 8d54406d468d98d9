#include "platform/headless/audio_capture.h"

#include "platform/devices/sound_devices.h"

namespace {
// The headless machine has its sound devices on the board from the start. Its CD drive starts
// without a disc, so that no test depends on what the music folder holds; a test that wants
// music loads a disc of its own.
const bool soundInstalled = [] {
    installSoundDevices();
    soundDevices().cd.eject();
    return true;
}();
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
