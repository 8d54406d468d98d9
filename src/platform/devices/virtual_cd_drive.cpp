#include "platform/devices/virtual_cd_drive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "platform/devices/audio_file_length.h"

namespace {

constexpr uint16_t statusDone = 0x0100;
constexpr uint16_t statusBusy = 0x0200;
constexpr uint16_t statusError = 0x8000;
constexpr uint16_t errorNotReady = 0x02;
constexpr uint16_t errorUnknownCommand = 0x03;
constexpr uint16_t errorSectorNotFound = 0x08;
constexpr uint16_t errorGeneral = 0x0C;

uint32_t readLe(const uint8_t* at, int32_t bytes) {
    uint32_t value = 0;
    for (int32_t i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

void writeLe(uint8_t* at, int32_t bytes, uint32_t value) {
    for (int32_t i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Red Book address (frame, second, minute, 0) of a High Sierra sector.
void writeRedBook(uint8_t* at, uint32_t sector) {
    // Red Book addresses start two seconds, or 150 sectors, before sector 0, so sector 0 is
    // written as frame 0, second 2, minute 0.
    const uint32_t absolute = sector + 150;
    at[0] = static_cast<uint8_t>(absolute % 75);
    at[1] = static_cast<uint8_t>(absolute / 75 % 60);
    at[2] = static_cast<uint8_t>(absolute / 4500);
    at[3] = 0;
}

// Tries the extensions in order and returns the first regular file, so track02.ogg wins over
// track02.wav. The error code keeps a missing folder from throwing; the result is then empty.
std::string trackFile(const std::filesystem::path& folder, int32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "track%02d", number);
    for (const char* extension : {".ogg", ".flac", ".wav", ".OGG", ".FLAC", ".WAV"}) {
        const std::filesystem::path candidate = folder / (std::string(name) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

} // namespace

void VirtualCdDrive::load(const std::string& folder) {
    std::vector<CdTrack> disc;
    disc.push_back(CdTrack{1, {}, 0, dataTrackSectors});
    uint32_t next = dataTrackSectors;
    for (int32_t number = 2; number <= 99; ++number) {
        const std::string path = trackFile(folder, number);
        if (path.empty()) {
            break;
        }
        const double seconds = audioFileSeconds(path);
        // A file we cannot time still gets its place on the disc, so later numbers keep theirs.
        const double sectors = seconds > 0.0 ? std::ceil(seconds * sectorsPerSecond) : 1.0;
        const uint32_t length = static_cast<uint32_t>(std::min(sectors, 449999.0));
        disc.push_back(CdTrack{number, path, next, length});
        next += length;
    }
    insert(std::move(disc));
}

void VirtualCdDrive::loadListed(const std::vector<std::pair<std::string, uint32_t>>& files) {
    std::vector<CdTrack> disc;
    disc.push_back(CdTrack{1, {}, 0, dataTrackSectors});
    uint32_t next = dataTrackSectors;
    for (const auto& [path, sectors] : files) {
        if (disc.size() == 99 || path.empty()) {
            break;
        }
        // The same bounds as a timed file: at least one sector, at most what a disc holds.
        const uint32_t length = std::clamp<uint32_t>(sectors, 1, 449999);
        disc.push_back(CdTrack{static_cast<int32_t>(disc.size()) + 1, path, next, length});
        next += length;
    }
    insert(std::move(disc));
}

void VirtualCdDrive::insert(std::vector<CdTrack> disc) {
    std::lock_guard guard(lock_);
    // A disc with no audio track is no music at all.
    tracks_ = disc.size() > 1 ? std::move(disc) : std::vector<CdTrack>{};
    playing_ = paused_ = false;
    current_ = nullptr;
    loaded_ = true;
}

void VirtualCdDrive::eject() {
    std::lock_guard guard(lock_);
    tracks_.clear();
    playing_ = paused_ = false;
    current_ = nullptr;
    // Stays true so that the interrupt handler, which loads a disc when this is false, does not
    // put one back.
    loaded_ = true;
}

bool VirtualCdDrive::loaded() const {
    std::lock_guard guard(lock_);
    return loaded_;
}

bool VirtualCdDrive::present() const {
    std::lock_guard guard(lock_);
    return !tracks_.empty();
}

std::vector<CdTrack> VirtualCdDrive::tracks() const {
    std::lock_guard guard(lock_);
    return tracks_;
}

void VirtualCdDrive::setSink(CdAudioSink* sink) {
    std::lock_guard guard(lock_);
    sink_ = sink;
}

void VirtualCdDrive::setRepeat(bool repeat) {
    std::lock_guard guard(lock_);
    repeat_ = repeat;
}

// Returns whether the function number is one handled here, not whether the request worked; that is
// told by the registers or the header's status word.
bool VirtualCdDrive::interrupt(RealModeRegisters& registers, ConventionalMemory& memory) {
    const uint32_t function = registers.eax & 0xFFFF;
    if (function == 0x1500) {
        if (!present()) {
            return true; // no extension loaded: the registers come back as they went in
        }
        // Only the low 16 bits are answers; the upper halves of the registers are preserved.
        registers.eax = (registers.eax & 0xFFFF0000u) | 0x15FF;
        registers.ebx = (registers.ebx & 0xFFFF0000u) | 1;
        registers.ecx = (registers.ecx & 0xFFFF0000u) | driveNumber;
        return true;
    }
    if (function != 0x1510) {
        return false;
    }
    if (!present() || (registers.ecx & 0xFFFF) != driveNumber) {
        registers.flags |= 1; // carry: not a CD drive
        registers.eax = (registers.eax & 0xFFFF0000u) | 0x000F;
        return true;
    }
    // Segment times 16 plus offset: 0x1234:0x0010 is 0x12350.
    const uint32_t address = (static_cast<uint32_t>(registers.es) << 4) + (registers.ebx & 0xFFFF);
    std::array<uint8_t, 26> header{};
    if (!memory.read(address, header.data(), 1)) {
        return true;
    }
    // The first byte gives the header's length. At least 5 bytes are needed to hold the status at
    // offsets 3 and 4, and 26 is the buffer's size, so 0 becomes 5 and 40 becomes 26.
    const size_t length = std::min<size_t>(std::max<uint8_t>(header[0], 5), header.size());
    if (!memory.read(address, header.data(), length)) {
        return true;
    }
    request(header.data(), length, memory);
    memory.write(address, header.data(), length);
    return true;
}

void VirtualCdDrive::request(uint8_t* header, size_t length, ConventionalMemory& memory) {
    if (length < 5) {
        return;
    }
    // A zero-padded copy lets the fields below be read at fixed offsets even when the header is
    // short; only length bytes are copied back.
    std::array<uint8_t, 26> full{};
    std::copy(header, header + std::min<size_t>(length, full.size()), full.begin());
    length = std::min<size_t>(length, full.size());
    uint16_t status = statusError | errorUnknownCommand;
    if (!present()) {
        writeLe(&full[3], 2, statusError | statusDone | errorNotReady);
        std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length), header);
        return;
    }
    const uint8_t command = full[2];
    if (command == 3 || command == 12) {
        // The low word is the offset and the high word the segment, so 0x12340010 leads to linear
        // 0x12350.
        const uint32_t far = readLe(&full[14], 4);
        const uint32_t linear = ((far >> 16) << 4) + (far & 0xFFFF);
        const size_t count = std::min<size_t>(readLe(&full[18], 2), 64);
        std::array<uint8_t, 64> block{};
        if (length < 20 || count == 0 || !memory.read(linear, block.data(), count)) {
            status = statusError | errorGeneral;
        } else if (command == 3) {
            // The block is question and answer in one: its first byte selects the query and the
            // reply is filled in around it, which is why it is read first and then written back.
            status = ioctlInput(block.data(), count);
            if (!memory.write(linear, block.data(), count)) {
                status = statusError | errorGeneral;
            }
        } else {
            status = ioctlOutput(block.data(), count);
        }
    } else if (command == 132) {
        if (length < 22) {
            status = statusError | errorGeneral;
        } else {
            uint32_t start = readLe(&full[14], 4);
            if (full[13] == 1) { // Red Book address: frame, second, minute
                // Minute 0, second 2, frame 0 gives sector 0. An address below 150 wraps to a huge
                // unsigned number, which lies on no track, so playAudio refuses it.
                start = full[16] * 4500u + full[15] * 75u + full[14] - 150u;
            }
            status = playAudio(start, readLe(&full[18], 4));
        }
    } else if (command == 133) {
        status = stopAudio();
    } else if (command == 136) {
        status = resumeAudio();
    }
    {
        // Read after the command has run, so a successful play request already reports busy:
        // 0x0300 with the done bit.
        std::lock_guard guard(lock_);
        if (playing_) {
            status |= statusBusy;
        }
    }
    writeLe(&full[3], 2, status | statusDone);
    std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length), header);
    callSink();
}

void VirtualCdDrive::callSink() {
    SinkCall call;
    CdAudioSink* sink = nullptr;
    {
        std::lock_guard guard(lock_);
        call = std::move(sinkCall_);
        sinkCall_ = SinkCall{};
        sink = sink_;
    }
    // Outside the lock: the music player may wait for the audio thread, which takes it.
    if (sink == nullptr) {
        return;
    }
    switch (call.kind) {
    case SinkCall::Play: sink->play(call.path, call.fromSeconds, call.repeat); break;
    case SinkCall::Pause: sink->pause(); break;
    case SinkCall::Resume: sink->resume(); break;
    case SinkCall::Stop: sink->stop(); break;
    case SinkCall::None: break;
    }
}

// Needs lock_ held and at least one track, since back() on an empty list is undefined.
uint32_t VirtualCdDrive::leadOut() const { return tracks_.back().start + tracks_.back().sectors; }

// Ranges exclude their end, so the sector where one track stops belongs to the next. The pointer
// is good only until tracks_ changes.
const CdTrack* VirtualCdDrive::trackAt(uint32_t sector) const {
    for (const CdTrack& track : tracks_) {
        if (sector >= track.start && sector < track.start + track.sectors) {
            return &track;
        }
    }
    return nullptr;
}

uint16_t VirtualCdDrive::ioctlInput(uint8_t* block, size_t length) {
    std::lock_guard guard(lock_);
    // load numbers tracks from 1 without gaps, so the size is also the last number, and number - 1
    // is the index.
    const int32_t last = static_cast<int32_t>(tracks_.size());
    switch (block[0]) {
    case 6: // device status: door closed, audio playing supported, Red Book addressing
        // A block too short for its answer leaves the switch before anything is written and gets
        // the error at the end.
        if (length < 5) break;
        writeLe(&block[1], 4, 0x0210);
        return 0;
    case 10: // audio disc info
        if (length < 7) break;
        block[1] = 1;
        block[2] = static_cast<uint8_t>(last);
        writeRedBook(&block[3], leadOut());
        return 0;
    case 11: { // audio track info
        if (length < 7) break;
        const int32_t number = block[1];
        if (number < 1 || number > last) {
            return statusError | errorSectorNotFound;
        }
        const CdTrack& track = tracks_[number - 1];
        writeRedBook(&block[2], track.start);
        block[6] = number == 1 ? 0x40 : 0x00; // data track bit
        return 0;
    }
    case 15: { // audio status: paused flag, resume position, end
        if (length < 11) break;
        writeLe(&block[1], 2, paused_ ? 1 : 0);
        // The position carries fractions of a sector, which are cut off here.
        writeLe(&block[3], 4, static_cast<uint32_t>(position_));
        writeLe(&block[7], 4, static_cast<uint32_t>(end_));
        return 0;
    }
    default: break;
    }
    return statusError | errorUnknownCommand;
}

uint16_t VirtualCdDrive::ioctlOutput(const uint8_t* block, size_t) {
    if (block[0] == 2) { // reset drive
        std::lock_guard guard(lock_);
        if (playing_ || paused_) {
            sinkCall_ = {SinkCall::Stop, {}, 0.0};
        }
        playing_ = paused_ = false;
        current_ = nullptr;
        return 0;
    }
    return statusError | errorUnknownCommand;
}

uint16_t VirtualCdDrive::playAudio(uint32_t start, uint32_t count) {
    std::lock_guard guard(lock_);
    const CdTrack* track = trackAt(start);
    if (track == nullptr || track->path.empty()) {
        return statusError | errorSectorNotFound;
    }
    // The disc plays on to the end of the request or of this track's file, whichever is first.
    const uint64_t requestEnd = static_cast<uint64_t>(start) + count;
    const uint64_t trackEnd = static_cast<uint64_t>(track->start) + track->sectors;
    current_ = track;
    position_ = start;
    start_ = start;
    end_ = static_cast<double>(std::min(requestEnd, trackEnd));
    playing_ = true;
    paused_ = false;
    laps_ = 0;
    // A repeat is a whole track's, which the music player loops by itself without a gap: a
    // stretch from inside a track, or one that ends before it does, plays once. (The game asks
    // for whole tracks.)
    repeating_ = repeat_ && start == track->start && requestEnd >= trackEnd;
    sinkCall_ = {SinkCall::Play, track->path, (start - track->start) / sectorsPerSecond, repeating_};
    return 0;
}

uint16_t VirtualCdDrive::stopAudio() {
    std::lock_guard guard(lock_);
    // The first stop is a pause: position_ and current_ are kept so that resumeAudio can go on
    // from there.
    if (playing_) {
        playing_ = false;
        paused_ = true;
        sinkCall_ = {SinkCall::Pause, {}, 0.0};
    } else if (paused_) {
        // A second stop forgets the paused position.
        paused_ = false;
        current_ = nullptr;
        sinkCall_ = {SinkCall::Stop, {}, 0.0};
    }
    return 0;
}

uint16_t VirtualCdDrive::resumeAudio() {
    std::lock_guard guard(lock_);
    // Fails while playing as well as after a second stop, since neither leaves a paused position.
    if (!paused_) {
        return statusError | errorGeneral;
    }
    paused_ = false;
    playing_ = true;
    sinkCall_ = {SinkCall::Resume, {}, 0.0};
    return 0;
}

void VirtualCdDrive::advance(double seconds) {
    std::lock_guard guard(lock_);
    if (!playing_) {
        return;
    }
    position_ += seconds * sectorsPerSecond;
    if (position_ >= end_ && repeating_ && end_ > start_) {
        // Round again from the start of the stretch, as the music player does by itself. The
        // track's sectors run up to a 75th of a second past its file's end: the drive may come
        // round that much later than the music, once a lap.
        position_ = start_ + std::fmod(position_ - start_, end_ - start_);
        ++laps_;
    } else if (position_ >= end_) {
        // The music player stops by itself at the end of the file.
        position_ = end_;
        playing_ = false;
        current_ = nullptr;
    }
}

void VirtualCdDrive::startedLate(double seconds) {
    std::lock_guard guard(lock_);
    if (current_ == nullptr || !(seconds > 0.0)) {
        return;
    }
    position_ = std::max(position_ - seconds * sectorsPerSecond, static_cast<double>(current_->start));
}

CdPlayback VirtualCdDrive::playback() const {
    std::lock_guard guard(lock_);
    CdPlayback state;
    if (current_) {
        state.track = current_->number;
        state.seconds = (position_ - current_->start) / sectorsPerSecond;
    }
    state.playing = playing_;
    state.paused = paused_;
    state.laps = current_ ? laps_ : 0;
    return state;
}
