#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/sound_devices.h"
#include "platform/web/web_page.h"

namespace {

constexpr int32_t kFramesPerBlock = 2048;
constexpr int32_t kChannels = 2;

// The virtual CD's tracks are decoded and played by the browser.
class BrowserMusic : public CdAudioSink {
public:
    void play(const std::string& path, double fromSeconds, bool repeat) override {
        cabrolixMusicPlay(path.c_str(), fromSeconds, repeat ? 1 : 0);
    }
    void pause() override { cabrolixMusicPause(); }
    void resume() override { cabrolixMusicResume(); }
    void stop() override { cabrolixMusicStop(); }
};

BrowserMusic music;
std::vector<int16_t> block;

} // namespace

// The page's audio node asks for the next frames of the mix, interleaved stereo 16-bit.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* cabrolixMixAudio(int32_t frames) {
    const size_t samples = static_cast<size_t>(std::max(frames, 0)) * kChannels;
    if (block.size() < samples) block.resize(samples);
    std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(samples), 0);
    soundDevices().mixInto(block.data(), static_cast<size_t>(frames), kChannels);
    return block.data();
}

// The page plays the music through a gain of this much, as the desktop's mixer does.
extern "C" EMSCRIPTEN_KEEPALIVE double cabrolixMusicVolume() { return musicMixVolume; }

void webAudioOpen() {
    installSoundDevices();
    block.assign(static_cast<size_t>(kFramesPerBlock) * kChannels, 0);
    const int32_t rate = cabrolixAudioStart(kFramesPerBlock);
    if (rate <= 0) {
        return; // no audio: the game runs silent
    }
    soundDevices().open(rate);
    soundDevices().cd.setSink(&music);
}
