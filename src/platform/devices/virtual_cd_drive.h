// A CD-ROM drive behind the CD extension of int 2Fh (functions 1500h and 1510h) whose disc is a
// folder of music files: track02.* onward (OGG, FLAC or WAV), track 1 being the data track.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "platform/machine.h"

// Conventional memory as the drive reaches it by linear address; false outside what exists.
class ConventionalMemory {
public:
    virtual ~ConventionalMemory() = default;
    virtual bool read(uint32_t linear, void* data, size_t length) = 0;
    virtual bool write(uint32_t linear, const void* data, size_t length) = 0;
};

// Where the audio of a track is heard (the backend's music player); called on the game thread.
class CdAudioSink {
public:
    virtual ~CdAudioSink() = default;
    // Starts the file this many seconds in. With repeat (asked for a whole file, from 0 s) the
    // file starts again from its beginning each time it ends, as soon as its decoder can.
    virtual void play(const std::string& path, double fromSeconds, bool repeat) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
};

struct CdTrack {
    int32_t number = 0;
    std::string path;   // empty for the data track
    uint32_t start = 0; // first sector (High Sierra numbering)
    uint32_t sectors = 0;
};

// What the drive is doing, for the backends and the tests.
struct CdPlayback {
    int32_t track = 0;    // 0 when idle
    double seconds = 0.0; // position within that track
    bool playing = false;
    bool paused = false;
    int32_t laps = 0; // times the stretch has come round again since it was asked for
};

class VirtualCdDrive {
public:
    static constexpr int32_t driveNumber = 3;          // D:
    static constexpr uint32_t dataTrackSectors = 4350; // puts track 2 at 01:00:00
    static constexpr double sectorsPerSecond = 75.0;

    // Builds the disc from a music folder; no folder or no track02 file leaves no drive.
    void load(const std::string& folder);
    // Builds the disc from a table of the tracks' files and lengths in sectors, track 2 onward,
    // instead of timing the files (the browser's page has the table before the files arrive).
    void loadListed(const std::vector<std::pair<std::string, uint32_t>>& files);
    bool present() const;
    // Takes the disc out: no drive until the next load.
    void eject();
    // Whether load or eject has run at all.
    bool loaded() const;
    std::vector<CdTrack> tracks() const;
    void setSink(CdAudioSink* sink);
    // Whether a whole track that has played to its end starts again from its start, as a CD
    // player set to repeat does (the default), or the drive stops there as the design's drive
    // does; a stretch from inside a track, or one ending before the track, always plays once.
    // Holds from the next play request on.
    void setRepeat(bool repeat);

    // Answers int 2Fh; false (registers untouched) for functions that are not the CD extension's.
    bool interrupt(RealModeRegisters& registers, ConventionalMemory& memory);
    // Carries out one device request (at most 26 bytes) whose buffers live in memory.
    void request(uint8_t* header, size_t length, ConventionalMemory& memory);

    // Audio thread: time passes for a playing track.
    void advance(double seconds);
    // The player began the current track this much later than asked (its file was still on the
    // way): the position goes back as much, so the track still plays its whole length.
    void startedLate(double seconds);
    CdPlayback playback() const;

private:
    // Puts this disc in the drive, stopped.
    void insert(std::vector<CdTrack> disc);
    uint16_t ioctlInput(uint8_t* block, size_t length);
    uint16_t ioctlOutput(const uint8_t* block, size_t length);
    uint16_t playAudio(uint32_t start, uint32_t count);
    uint16_t stopAudio();
    uint16_t resumeAudio();
    const CdTrack* trackAt(uint32_t sector) const;
    void callSink();

    // What the music player is to do once the request is answered.
    struct SinkCall {
        enum Kind { None, Play, Pause, Resume, Stop } kind = None;
        std::string path;
        double fromSeconds = 0.0;
        bool repeat = false;
    };
    uint32_t leadOut() const;

    mutable std::mutex lock_;
    std::vector<CdTrack> tracks_; // [0] is the data track
    bool loaded_ = false;
    CdAudioSink* sink_ = nullptr;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;  // sector now heard
    double end_ = 0.0;       // sector where the play request ends
    double start_ = 0.0;     // sector where it starts, and starts again when it repeats
    bool repeat_ = true;     // what the next play request does at its end
    bool repeating_ = false; // what the one now playing does
    int32_t laps_ = 0;
    const CdTrack* current_ = nullptr;
    SinkCall sinkCall_;
};
