// The machine's sound hardware in one place: the OPL2, the speaker and the CD drive, and the
// mix of the two synthesized streams that both backends play or capture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/devices/coupling_filter.h"
#include "platform/devices/opl2_chip.h"
#include "platform/devices/speaker_tone.h"
#include "platform/devices/virtual_cd_drive.h"

// The mix. The speaker's square wave is far louder than the chip's voices (its engine about
// 13 dB over the chip's), so it is brought down to sit with them; the CD's music plays a little
// under full volume so that the effects stay clear over it without covering it.
inline constexpr int32_t speakerMixDivisor = 4;
inline constexpr double musicMixVolume = 0.75;

class SoundDevices {
public:
    explicit SoundDevices(OplCore core = OplCore::Own);

    // Game thread: port traffic for 0x388/0x389, 0x42/0x43 and 0x61; false for other ports.
    bool writePort(uint16_t port, uint8_t value);
    bool readPort(uint16_t port, uint8_t& value);

    // With nothing rendering: the chip and the speaker as at power-on (the disc stays in).
    void powerCycle();
    // Audio thread: prepares the streams for this output rate.
    void open(int32_t sampleRate);
    // Audio thread: mixes frames of the OPL (through the card's coupling) and speaker into
    // interleaved 16-bit samples of `channels` channels (adding to what is there, saturating),
    // and lets CD time pass.
    void mixInto(int16_t* samples, size_t frames, int32_t channels);
    int32_t sampleRate() const { return rate_; }

    Opl2Chip opl;
    SpeakerTone speakerTone;
    VirtualCdDrive cd;

private:
    int32_t rate_ = 0;
    CouplingFilter coupling_; // the chip's output only: its cores stay as the chip makes them
    std::vector<int32_t> mono_;
    std::vector<int32_t> speaker_;
};

// The program's one set of sound devices.
SoundDevices& soundDevices();
// Chooses the emulator core of the program's FM chip (the own core until told otherwise); it
// plays from the next buffer on. The command line chooses through it, as a settings file may.
void selectFmCore(OplCore core);
// Puts them on the board: ports 0x388-0x389, 0x42-0x43 and 0x61, and the CD extension on
// int 2Fh. Each backend calls it once while it starts; later calls do nothing.
void installSoundDevices();
// Folder the virtual CD's tracks are read from, relative to the working directory.
inline constexpr const char* musicFolder = "../data/music";
