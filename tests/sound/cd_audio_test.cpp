// The CD requests the game builds and the virtual drive that answers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>
#include "platform/devices/audio_file_length.h"
#include "platform/devices/sound_devices.h"
#include "platform/machine.h"
#include "sound/cd_audio.h"
#include "sound_test_support.h"

namespace {

// Checks the CD code at two levels: the request bytes the game builds and the track starts it
// works out, then a VirtualCdDrive local to the test, mostly fed raw requests with FlatMemory as
// its memory. A request carries its length in byte 0, its command in byte 2 and, once handled, a
// status word in bytes 3 and 4. A disc is a folder of WAV files from track02 on, since track 1 is
// the data track, and lengths become sectors at 75 a second. The last test times audio headers
// straight from bytes.
std::vector<uint8_t> bytesOf(const CdRequest& request, size_t length) {
    return {request.bytes.begin(), request.bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

// Conventional memory for the drive alone: 64 KB at segment 0x1000.
class FlatMemory : public ConventionalMemory {
public:
    // Refuses a range that is not wholly inside the block, so a bad address in a request shows up
    // as a failed access. Linear 0x10100 lands on bytes[0x100].
    bool read(uint32_t linear, void* data, size_t length) override {
        if (linear < base || linear + length > base + bytes.size()) return false;
        std::memcpy(data, bytes.data() + (linear - base), length);
        return true;
    }
    bool write(uint32_t linear, const void* data, size_t length) override {
        if (linear < base || linear + length > base + bytes.size()) return false;
        std::memcpy(bytes.data() + (linear - base), data, length);
        return true;
    }
    static constexpr uint32_t base = 0x10000;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(0x10000, 0);
};

// Asks a drive for one track's Red Book start through an IOCTL input at 1000:0100.
std::array<uint8_t, 3> trackInfo(VirtualCdDrive& drive, FlatMemory& memory, int track) {
    // Length 26, command 3. Bytes 14 to 17 hold the control block's address, offset before segment
    // and low byte first; byte 18 is its length.
    uint8_t request[26] = {26, 0, 3};
    request[14] = 0x00;
    request[15] = 0x01;
    request[16] = 0x00;
    request[17] = 0x10; // 1000:0100
    request[18] = 20;
    // The control block asks with code 11 and the track number; the answer follows as frame,
    // second, minute.
    memory.bytes[0x100] = 11;
    memory.bytes[0x101] = static_cast<uint8_t>(track);
    drive.request(request, sizeof request, memory);
    return {memory.bytes[0x102], memory.bytes[0x103], memory.bytes[0x104]};
}

// Keeps what the drive asked of the music player.
class RecordingSink : public CdAudioSink {
public:
    void play(const std::string& path, double fromSeconds, bool repeat) override {
        calls.push_back("play " + std::filesystem::path(path).filename().string() + " " + std::to_string(fromSeconds) +
                        (repeat ? " repeat" : ""));
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void stop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

} // namespace

TEST(CdRequests, LayOutTheDeviceRequestHeaders) {
    const CdRequest ioctlIn = cdIoctlRequest(3);
    std::vector<uint8_t> expected(26, 0);
    expected[0] = 26;
    expected[2] = 3;
    const uint16_t offset = static_cast<uint16_t>(transferOffset() + 50);
    expected[14] = offset & 0xFF;
    expected[15] = offset >> 8;
    expected[16] = transferSegment() & 0xFF;
    expected[17] = transferSegment() >> 8;
    expected[18] = 20;
    EXPECT_EQ(bytesOf(ioctlIn, 26), expected);
    expected[2] = 12;
    EXPECT_EQ(bytesOf(cdIoctlRequest(12), 26), expected);

    // Start and count take four bytes each, low byte first, at 14 and 18. Their bytes all differ,
    // so a swap would show.
    const CdRequest play = cdPlayRequest(0x012345, 0x0A0B0C);
    EXPECT_EQ(bytesOf(play, 22), (std::vector<uint8_t>{22, 0, 132, 0,    0,    0,    0,    0,    0,    0,    0,
                                                       0,  0, 0,   0x45, 0x23, 0x01, 0x00, 0x0C, 0x0B, 0x0A, 0x00}));
    EXPECT_EQ(bytesOf(cdSimpleRequest(133), 13), (std::vector<uint8_t>{13, 0, 133, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(cdSimpleRequest(136), 13), (std::vector<uint8_t>{13, 0, 136, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CdRequests, TrackStartCountsSectorsFromTwoSecondsIn) {
    // Track 1 sits at 00:02:00 and the data track is sized so that track 2 starts at 01:00:00.
    insertDisc(makeDisc("start", {1.0, 2.5, 1.0}));
    CdDrive cd;
    ASSERT_TRUE(cdDetect(cd));
    EXPECT_EQ(cdTrackStart(cd, 1), 0);
    EXPECT_EQ(cdTrackStart(cd, 2), 4350);
    EXPECT_EQ(cdTrackStart(cd, 3), 4350 + 75);
    EXPECT_EQ(cdTrackStart(cd, 4), 4350 + 75 + 188); // 2.5 s rounds up to whole sectors
    // A track the disc lacks leaves the control block cleared: minute 0, second 0, frame 0.
    EXPECT_EQ(cdTrackStart(cd, 5), -150);
}

TEST(VirtualCd, TableOfContentsComesFromTheTrackLengths) {
    const std::string folder = makeDisc("toc", {1.0, 0.5, 61.0});
    VirtualCdDrive drive;
    drive.load(folder);
    ASSERT_TRUE(drive.present());
    const std::vector<CdTrack> tracks = drive.tracks();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[1].start, 4350u);
    EXPECT_EQ(tracks[1].sectors, 75u);
    EXPECT_EQ(tracks[2].start, 4425u);
    // Half a second is 37.5 sectors and takes up 38: 4425 + 38 = 4463.
    EXPECT_EQ(tracks[3].start, 4463u);
    FlatMemory memory;
    // 4350 + 150 = 4500 sectors, exactly 60 s.
    EXPECT_EQ(trackInfo(drive, memory, 2), (std::array<uint8_t, 3>{0, 0, 1}));  // 01:00:00
    EXPECT_EQ(trackInfo(drive, memory, 4), (std::array<uint8_t, 3>{38, 1, 1})); // 4463 + 150 = 01:01:38
}

TEST(VirtualCd, NoFolderOrNoFirstTrackMeansNoDrive) {
    VirtualCdDrive drive;
    drive.load("/nonexistent/music");
    EXPECT_FALSE(drive.present());
    const std::string gap = makeDisc("gap", {1.0});
    // Leaves a track 3 without a track 2, and the audio has to begin at track 2.
    std::filesystem::rename(gap + "/track02.wav", gap + "/track03.wav");
    drive.load(gap);
    EXPECT_FALSE(drive.present());

    RealModeRegisters registers;
    registers.eax = 0x1500;
    FlatMemory memory;
    // The call is claimed but the registers stay as they were, which tells the caller that no CD
    // drive is there.
    EXPECT_TRUE(drive.interrupt(registers, memory));
    EXPECT_EQ(registers.eax, 0x1500u); // no extension answered
    EXPECT_EQ(registers.ecx, 0u);
}

TEST(VirtualCd, AnswersTheInstallationCheckAndRefusesOtherDrives) {
    VirtualCdDrive drive;
    drive.load(makeDisc("check", {1.0}));
    FlatMemory memory;
    RealModeRegisters check;
    check.eax = 0x1500;
    ASSERT_TRUE(drive.interrupt(check, memory));
    // AL becomes 0xFF for installed, BX the number of drives and CX the first drive, 3 being D:
    // when A: is 0.
    EXPECT_EQ(check.eax & 0xFFFF, 0x15FFu);
    EXPECT_EQ(check.ebx & 0xFFFF, 1u);
    EXPECT_EQ(check.ecx & 0xFFFF, 3u);

    RealModeRegisters other;
    other.eax = 0x1510;
    other.ecx = 2; // C: is no CD drive
    ASSERT_TRUE(drive.interrupt(other, memory));
    EXPECT_EQ(other.flags & 1, 1);

    RealModeRegisters unrelated;
    unrelated.eax = 0x1600;
    // AH is 0x16, not the 0x15 of the CD calls, so the drive does not claim the interrupt.
    EXPECT_FALSE(drive.interrupt(unrelated, memory));
}

TEST(VirtualCd, StopPausesResumeContinuesAndASecondStopForgets) {
    VirtualCdDrive drive;
    drive.load(makeDisc("pause", {10.0, 10.0}));
    RecordingSink sink;
    // The log is compared at the end. Playing out to the end of a request and a refused resume add
    // no entry to it.
    drive.setSink(&sink);
    FlatMemory memory;
    auto send = [&](std::vector<uint8_t> request) {
        // Pads to 26 bytes but passes byte 0 as the length, then reads the status the drive wrote
        // into this copy.
        request.resize(26, 0);
        drive.request(request.data(), request[0], memory);
        return static_cast<uint16_t>(request[3] | request[4] << 8);
    };
    // Play track 3 from one second in, for five seconds.
    const uint32_t start = 4350 + 750 + 75;
    // The start, 5175, is 4350 data sectors, 750 of track 2 and 75 for the first second of track
    // 3. The count is 119 + 1 * 256 = 375 sectors.
    EXPECT_EQ(send({22,
                    0,
                    132,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    static_cast<uint8_t>(start & 0xFF),
                    static_cast<uint8_t>(start >> 8),
                    0,
                    0,
                    119,
                    1,
                    0,
                    0}),
              0x0300); // done, busy
    drive.advance(2.0);
    // Once paused, the busy bit 0x0200 is gone and only done, 0x0100, is left.
    EXPECT_EQ(send({13, 0, 133}), 0x0100);
    drive.advance(3.0);
    CdPlayback paused = drive.playback();
    EXPECT_TRUE(paused.paused);
    EXPECT_EQ(paused.track, 3);
    // One second of offset plus two played; the three seconds spent paused add nothing.
    EXPECT_NEAR(paused.seconds, 3.0, 1e-9);
    EXPECT_EQ(send({13, 0, 136}), 0x0300);
    drive.advance(1.0);
    EXPECT_NEAR(drive.playback().seconds, 4.0, 1e-9);
    // The request ends after 375 sectors (5 s from 1 s in): playing stops by itself.
    drive.advance(10.0);
    // At 4 s only 2 s were left to play, so the step of 10 s runs past the end.
    EXPECT_FALSE(drive.playback().playing);
    // Resume with nothing paused is an error; stop twice forgets the paused place.
    EXPECT_EQ(send({13, 0, 136}) & 0x8000, 0x8000);
    // 0xFE, 0x10 is 4350, the start of track 2.
    send({22, 0, 132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0x10, 0, 0, 10, 0, 0, 0});
    send({13, 0, 133});
    send({13, 0, 133});
    EXPECT_FALSE(drive.playback().paused);
    EXPECT_EQ(send({13, 0, 136}) & 0x8000, 0x8000);
    // The music player heard the same story, with the file and the place to start.
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{
                  "play track03.wav 1.000000", "pause", "resume", "play track02.wav 0.000000", "pause", "stop"}));
}

// As a CD player set to repeat: a whole track that ends starts again from its start, for as long
// as it is not stopped, and the music player is told once, when the track is asked for, so that
// it loops the file itself. Stop, resume and a new request go as they always do.
TEST(VirtualCd, AWholeTrackComesRoundAgainUntilStoppedAndAStretchFromInsideOnePlaysOnce) {
    VirtualCdDrive drive;
    drive.load(makeDisc("repeat", {1.0, 2.0})); // track 2: 75 sectors from 4350, track 3: 150
    RecordingSink sink;
    drive.setSink(&sink);
    FlatMemory memory;
    auto play = [&](uint32_t start, uint32_t count) {
        CdRequest request = cdPlayRequest(static_cast<int32_t>(start), static_cast<int32_t>(count));
        drive.request(request.bytes.data(), 22, memory);
    };
    auto simple = [&](uint8_t command) {
        CdRequest request = cdSimpleRequest(command);
        drive.request(request.bytes.data(), 13, memory);
    };
    // Time passes a mixer's buffer at a time, as the audio thread lets it.
    auto listen = [&](double seconds) {
        for (double heard = 0.0; heard < seconds - 1e-9; heard += 1024.0 / 48000.0)
            drive.advance(std::min(1024.0 / 48000.0, seconds - heard));
    };
    play(4350, 75);
    listen(2.4); // through the one-second track's end twice
    CdPlayback state = drive.playback();
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.track, 2);
    EXPECT_EQ(state.laps, 2);
    EXPECT_NEAR(state.seconds, 0.4, 1e-9);
    simple(133);
    listen(1.0);
    EXPECT_TRUE(drive.playback().paused);
    EXPECT_NEAR(drive.playback().seconds, 0.4, 1e-9);
    simple(136);
    listen(0.7);
    EXPECT_EQ(drive.playback().laps, 3);
    EXPECT_NEAR(drive.playback().seconds, 0.1, 1e-9);
    // A new request starts its own count.
    play(4425, 150);
    listen(0.5);
    EXPECT_EQ(drive.playback().track, 3);
    EXPECT_EQ(drive.playback().laps, 0);
    // A stretch from inside a track, or one ending before it does, plays once.
    play(4425 + 75, 75);
    listen(1.5);
    EXPECT_FALSE(drive.playback().playing);
    play(4425, 75);
    listen(1.5);
    EXPECT_FALSE(drive.playback().playing);
    // Without repeat a whole track ends as the design's drive ends it.
    drive.setRepeat(false);
    play(4350, 75);
    listen(1.1);
    EXPECT_FALSE(drive.playback().playing);
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"play track02.wav 0.000000 repeat",
                                        "pause",
                                        "resume",
                                        "play track03.wav 0.000000 repeat",
                                        "play track03.wav 1.000000",
                                        "play track03.wav 0.000000",
                                        "play track02.wav 0.000000"}));
}

TEST(VirtualCd, RejectsPlaysOutsideTheAudioTracksAndUnknownCommands) {
    VirtualCdDrive drive;
    drive.load(makeDisc("reject", {1.0}));
    FlatMemory memory;
    struct Case {
        std::vector<uint8_t> request;
        uint16_t status;
    };
    // A status is error 0x8000 plus done 0x0100 plus a code. The second start, 0xFFFFFF6A, is -150
    // when read as signed, the value cdTrackStart gives for a missing track. In the last case
    // segment 0xF000 means linear 0xF0000, above the end of FlatMemory.
    const Case cases[] = {
        {{22, 0, 132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0}, 0x8108},           // data track
        {{22, 0, 132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x6A, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 0x8108}, // before the disc
        {{13, 0, 200}, 0x8103},
        // An IOCTL whose control block lies outside memory fails instead of reading past it.
        {{26, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 20, 0, 0, 0, 0, 0, 0, 0}, 0x810C},
    };
    // Taken by value, since the drive writes its status into the request.
    for (Case c : cases) {
        c.request.resize(26, 0);
        drive.request(c.request.data(), c.request[0], memory);
        EXPECT_EQ(c.request[3] | c.request[4] << 8, c.status) << int(c.request[2]);
    }
    EXPECT_FALSE(drive.playback().playing);
}

TEST(AudioFileLength, ReadsWavFlacAndOggHeaders) {
    // WAV: 8000 frames at 8 kHz.
    EXPECT_DOUBLE_EQ(audioBytesSeconds(silentWav(8000, 8000)), 1.0);
    // FLAC: STREAMINFO with 44100 Hz and 110250 samples (2.5 s).
    std::vector<uint8_t> flac = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t rate = 44100;
    const uint64_t samples = 110250;
    // 44100 is 0xAC44, spread as 20 bits over 0x0A, 0xC4 and the high half of 0x42. The low half
    // and the 0xF0 after it say stereo and 16 bits; the 36-bit sample count begins in the low half
    // of that byte.
    flac.push_back(static_cast<uint8_t>(rate >> 12));
    flac.push_back(static_cast<uint8_t>(rate >> 4));
    flac.push_back(static_cast<uint8_t>((rate & 0x0F) << 4 | 0x02));
    flac.push_back(static_cast<uint8_t>(0xF0 | (samples >> 32)));
    for (int shift : {24, 16, 8, 0}) flac.push_back(static_cast<uint8_t>(samples >> shift));
    // Four bytes of marker, four of block header and 34 of STREAMINFO; the rest of the block stays
    // zero.
    flac.resize(8 + 34, 0);
    EXPECT_DOUBLE_EQ(audioBytesSeconds(flac), 2.5);
    // Ogg Vorbis: an identification page at 48 kHz, and a last page at granule 72000 (1.5 s).
    auto page = [](uint64_t granule, std::vector<uint8_t> packet) {
        std::vector<uint8_t> p = {'O', 'g', 'g', 'S', 0, 0};
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(granule >> (8 * i)));
        // Serial number, sequence and checksum stay zero, so the length must come out without a
        // valid checksum.
        p.resize(26, 0);
        p.push_back(1);
        // A single size byte describes the packet, so it has to stay under 255 bytes; these are 30
        // and 40.
        p.push_back(static_cast<uint8_t>(packet.size()));
        p.insert(p.end(), packet.begin(), packet.end());
        return p;
    };
    // The rate bytes 0x80, 0xBB, 0, 0 make 48000, and 72000 / 48000 = 1.5.
    std::vector<uint8_t> ogg = page(0, {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x80, 0xBB, 0,
                                        0, 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0,    0,    1});
    const std::vector<uint8_t> last = page(72000, std::vector<uint8_t>(40, 0x55));
    ogg.insert(ogg.end(), last.begin(), last.end());
    EXPECT_DOUBLE_EQ(audioBytesSeconds(ogg), 1.5);
    // Anything else, or a damaged header, has no length.
    for (const std::vector<uint8_t>& broken : {std::vector<uint8_t>{},
                                               std::vector<uint8_t>{'R', 'I', 'F', 'F'},
                                               std::vector<uint8_t>(flac.begin(), flac.begin() + 20),
                                               std::vector<uint8_t>(ogg.begin(), ogg.begin() + 30)}) {
        // The four inputs are nothing at all, a bare tag, a FLAC cut inside its sample rate and an
        // Ogg cut two bytes into its first packet.
        EXPECT_LT(audioBytesSeconds(broken), 0.0);
    }
}

// The browser's page has a table of the tracks' lengths before their files: the disc it makes is
// the one timing the files makes, and a track whose file came late still plays its whole length.
TEST(VirtualCd, AListedDiscIsTheTimedOneAndALateStartKeepsTheWholeTrack) {
    VirtualCdDrive timed;
    timed.load(makeDisc("listed", {1.0, 0.5, 61.0}));
    std::vector<std::pair<std::string, uint32_t>> table;
    for (const CdTrack& track : timed.tracks()) {
        if (!track.path.empty()) table.emplace_back(track.path, track.sectors);
    }
    VirtualCdDrive listed;
    listed.loadListed(table);
    ASSERT_EQ(listed.tracks().size(), timed.tracks().size());
    for (size_t i = 0; i < timed.tracks().size(); ++i) {
        const CdTrack a = timed.tracks()[i], b = listed.tracks()[i];
        EXPECT_EQ(std::tie(a.number, a.path, a.start, a.sectors), std::tie(b.number, b.path, b.start, b.sectors)) << i;
    }
    // Lengths outside what a disc holds are held to its bounds; an empty table is no disc.
    listed.loadListed({{"a", 0}, {"b", 1'000'000}});
    EXPECT_EQ(listed.tracks()[1].sectors, 1u);
    EXPECT_EQ(listed.tracks()[2].sectors, 449999u);
    listed.loadListed({});
    EXPECT_FALSE(listed.present());
    EXPECT_TRUE(listed.loaded());

    // Track 2 (one second) is asked for; its file takes 0.4 s to come, and then the drive is told.
    // Played once, as the design's drive plays it, the track ends a whole second after it began.
    listed.loadListed(table);
    listed.setRepeat(false);
    FlatMemory memory;
    CdRequest play = cdPlayRequest(4350, 75);
    listed.request(play.bytes.data(), 22, memory);
    listed.advance(0.4);
    listed.startedLate(0.4);
    EXPECT_NEAR(listed.playback().seconds, 0.0, 1e-9);
    listed.advance(0.9);
    EXPECT_TRUE(listed.playback().playing);
    listed.advance(0.2);
    EXPECT_FALSE(listed.playback().playing);
    // Late news for a drive with nothing playing changes nothing.
    listed.startedLate(5.0);
    EXPECT_EQ(listed.playback().track, 0);
}
