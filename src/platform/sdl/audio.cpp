#include "platform/sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <string>

#include "platform/devices/regular_file.h"
#include "platform/devices/sound_devices.h"
#include "platform/sdl/quiet_errors.h"

namespace {

// The virtual CD's tracks through the mixer's music player.
class MixerMusic : public CdAudioSink {
public:
    void play(const std::string& path, double fromSeconds, bool repeat) override {
        release();
        // The track was a regular file when the disc was read; whatever has been put in its
        // place since is opened without waiting, and only a regular file is played.
        int error = 0;
        if (std::FILE* file = openRegularStream(path.c_str(), error)) {
            if (SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE)) {
                music_ = Mix_LoadMUS_RW(source, 1);
            } else {
                std::fclose(file);
            }
        }
        if (music_ == nullptr) {
            return; // an unreadable track stays silent, as a scratched one would
        }
        // A repeating track loops inside the mixer's decoder, which goes on from the file's first
        // sample in the same buffer as its last: no gap.
        if (Mix_PlayMusic(music_, repeat ? -1 : 0) == 0 && fromSeconds > 0.0) {
            Mix_SetMusicPosition(fromSeconds);
        }
    }
    void pause() override { Mix_PauseMusic(); }
    void resume() override { Mix_ResumeMusic(); }
    void stop() override { release(); }
    void release() {
        if (music_ != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
    }

private:
    Mix_Music* music_ = nullptr;
};

MixerMusic music;
bool opened = false;
int outputChannels = 2;

// After the mixer has played the music: the FM chip and the speaker on top.
void mixSoundDevices(void*, Uint8* stream, int length) {
    const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * static_cast<size_t>(outputChannels));
    soundDevices().mixInto(reinterpret_cast<int16_t*>(stream), frames, outputChannels);
}

bool openDevice() {
    QuietErrors quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    // 16-bit samples are what the devices mix into; 48 kHz is the soundtrack's own rate (the
    // common desktop rate too), so music needs no resampling. Rate and channels may follow the desktop.
    if (Mix_OpenAudioDevice(48000,
                            AUDIO_S16SYS,
                            2,
                            1024,
                            nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

void sdlAudioOpen(bool wanted, OplCore fmCore) {
    installSoundDevices();
    selectFmCore(fmCore);
    if (opened || !wanted) return;
    if (!openDevice()) {
        std::fputs("no sound device: playing without sound\n", stderr);
        return; // the devices still answer the game; nothing is heard
    }
    int rate = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outputChannels);
    if (format != AUDIO_S16SYS || outputChannels < 1) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::fputs("no sound device: playing without sound\n", stderr);
        return;
    }
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * musicMixVolume));
    // The streams are prepared before the mixer first calls back for them.
    soundDevices().open(rate);
    soundDevices().cd.setSink(&music);
    Mix_SetPostMix(mixSoundDevices, nullptr);
    opened = true;
}

void sdlAudioClose() {
    if (!opened) {
        return;
    }
    Mix_SetPostMix(nullptr, nullptr);
    soundDevices().cd.setSink(nullptr);
    music.release();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
}
