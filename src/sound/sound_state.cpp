/*
 * Maps six logical sound channels onto CD audio, the FM chip or the PC speaker. Set-up gives the
 * channels their devices; after that the game changes frequencies and key flags, and updateSound
 * carries them to the hardware. Channel 1 is the music and channels 2 to 6 are effects. Starting a
 * piece and shutting down act on the devices directly, without waiting for an update.
 */
#include "sound/sound_state.h"

#include "sound/cd_audio.h"
#include "sound/fm_driver.h"
#include "sound/pc_speaker.h"

namespace {

constexpr int32_t deviceCd = 1;
constexpr int32_t deviceFmTone = 2;
constexpr int32_t deviceFmPercussion = 3;
constexpr int32_t deviceSpeaker = 5;
constexpr int32_t deviceSilent = 6;

// Channel numbers count from 1, so number 1 is channels[0]; the number must be 1 to 6.
SoundChannel& channel(SoundState& state, int32_t number) { return state.channels[number - 1]; }

// Sends a request only when the switch and the playing flag disagree, so repeated updates in a
// steady state leave the drive alone.
void updateCd(SoundChannel& music, const CdDrive& cd) {
    if (!music.musicOn && music.cdPlaying) {
        cdStop(cd);
        music.cdPlaying = 0;
    } else if (music.musicOn && !music.cdPlaying) {
        cdResume(cd);
        music.cdPlaying = -1;
    }
}

void updateFmTone(SoundChannel& effect) {
    // Worked out even with the key up, because the release writes the pitch again along with the
    // cleared key bit. The call can also lower effect.frequency in place.
    const FmPitch pitch = fmPitchFor(effect.frequency);
    if (effect.keyOn) {
        fmSetFrequency(effect.fmChannel, 1, pitch.fNumber, pitch.block);
        effect.startMarker = 1.0;
        return;
    }
    // Only a channel that sounded last time needs its key released.
    if (effect.startMarker == 1.0) {
        fmSetFrequency(effect.fmChannel, 0, pitch.fNumber, pitch.block);
    }
    effect.startMarker = 0.0;
}

void updatePercussion(SoundChannel& effect) {
    fmPercussionKey(effect.keyOn != 0);
    effect.startMarker = effect.keyOn ? 1.0 : 0.0;
}

void updateSpeaker(const SoundChannel& effect) {
    if (effect.keyOn) {
        speaker(speakerDivisorFor(effect.frequency), true);
    } else {
        speaker(0, false);
    }
}

} // namespace

void setupSound(SoundState& state, int32_t device, int8_t musicOn) {
    for (SoundChannel& each : state.channels) {
        each.frequency = 0.0;
        each.keyOn = 0;
        each.cdPlaying = 0;
    }
    SoundChannel& music = channel(state, 1);
    // The detection prints its finding on the text console, so this runs before the graphics
    // screen opens.
    music.device = cdDetect(state.cd) ? deviceCd : deviceSilent;
    music.musicOn = musicOn;
    state.startupMusic = musicOn;
    if (device == 1) {
        for (int32_t number = 2; number <= 5; ++number) {
            channel(state, number).device = deviceFmTone;
        }
        channel(state, 6).device = deviceFmPercussion;
        for (int32_t number = 2; number <= 6; ++number) {
            // Effects 2 to 6 become FM channels 1 to 5, which picks the instrument each one gets
            // from fmLoadPatch.
            channel(state, number).fmChannel = number - 1;
        }
        // The reset clears the chip's registers, so it must come before the percussion set-up and
        // the patches.
        fmReset();
        fmSetupPercussion();
        fmLoadPatch(channel(state, 2).fmChannel, 1);
        channel(state, 3).frequency = 650.0;
        fmLoadPatch(channel(state, 3).fmChannel, 2);
        fmLoadPatch(channel(state, 4).fmChannel, 0);
        channel(state, 5).frequency = 1760.0;
        fmLoadPatch(channel(state, 5).fmChannel, 2);
    } else if (device == 2) {
        channel(state, 2).device = deviceSpeaker;
        for (int32_t number = 3; number <= 6; ++number) {
            channel(state, number).device = deviceSilent;
        }
    }
}

void updateSound(SoundState& state) {
    for (SoundChannel& each : state.channels) {
        switch (each.device) {
        case deviceCd: updateCd(each, state.cd); break;
        case deviceFmTone: updateFmTone(each); break;
        case deviceFmPercussion: updatePercussion(each); break;
        case deviceSpeaker: updateSpeaker(each); break;
        default: break;
        }
    }
}

// Only clears the flags; a note already sounding stops at the next updateSound.
void silenceEffects(SoundState& state) {
    for (int32_t number = 2; number <= 6; ++number) {
        channel(state, number).keyOn = 0;
    }
}

void shutDownSound(SoundState& state) {
    for (SoundChannel& each : state.channels) {
        switch (each.device) {
        case deviceCd: cdStop(state.cd); break;
        case deviceSpeaker: speaker(0, false); break;
        case deviceFmTone: fmSetFrequency(each.fmChannel, 0, 0, 0); break;
        default: break;
        }
    }
}

void playMusic(SoundState& state, int32_t music) {
    SoundChannel& cd = channel(state, 1);
    // Asking for the current piece does not restart it. With the music off nothing is recorded, so
    // musicTrack keeps its old value.
    if (cd.device != deviceCd || music == cd.musicTrack || !cd.musicOn) {
        return;
    }
    // Piece numbers are one below the disc's track numbers: piece 1 is track 2, and its length is
    // the start of track 3 minus its own start.
    const int32_t start = cdTrackStart(state.cd, music + 1);
    const int32_t end = cdTrackStart(state.cd, music + 2);
    cdPlay(state.cd, start, end - start);
    cd.musicTrack = static_cast<int8_t>(music);
    cd.cdPlaying = -1;
}

void nextMusic(SoundState& state) {
    const int32_t next = channel(state, 1).musicTrack + 1;
    // Piece 7 is followed by 1, and so is the score screen's piece 8.
    playMusic(state, next > 7 ? 1 : next);
}
