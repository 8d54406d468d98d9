// Timing the music files from disk: a huge track is timed from its headers (and for Ogg its last
// page) without being read, and a file that cannot be read or makes no sense has no length.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/devices/audio_file_length.h"

namespace {

namespace fs = std::filesystem;

void put(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void tag(std::vector<uint8_t>& bytes, const char* text) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(text[i]));
}

// The 44 bytes before the samples of 16-bit mono at 8 kHz.
std::vector<uint8_t> wavHeader(uint32_t dataBytes) {
    std::vector<uint8_t> b;
    tag(b, "RIFF"), put(b, 36 + static_cast<uint64_t>(dataBytes), 4), tag(b, "WAVE");
    tag(b, "fmt "), put(b, 16, 4), put(b, 1, 2), put(b, 1, 2), put(b, 8000, 4), put(b, 16000, 4);
    put(b, 2, 2), put(b, 16, 2);
    tag(b, "data"), put(b, dataBytes, 4);
    return b;
}

// "fLaC" and a STREAMINFO block at 44.1 kHz.
std::vector<uint8_t> flacHeader(uint64_t samples) {
    std::vector<uint8_t> b = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t rate = 44100;
    b.push_back(static_cast<uint8_t>(rate >> 12));
    b.push_back(static_cast<uint8_t>(rate >> 4));
    b.push_back(static_cast<uint8_t>((rate & 0x0F) << 4 | 0x02));
    b.push_back(static_cast<uint8_t>(0xF0 | (samples >> 32)));
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(samples >> shift));
    b.resize(8 + 34, 0);
    return b;
}

std::vector<uint8_t> oggPage(uint64_t granule, const std::vector<uint8_t>& packet) {
    std::vector<uint8_t> p;
    tag(p, "OggS");
    p.push_back(0), p.push_back(0);
    put(p, granule, 8);
    p.resize(26, 0);
    p.push_back(1);
    p.push_back(static_cast<uint8_t>(packet.size()));
    p.insert(p.end(), packet.begin(), packet.end());
    return p;
}

// The identification page of a Vorbis stream at 48 kHz.
std::vector<uint8_t> vorbisFirstPage() {
    return oggPage(0, {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x80, 0xBB, 0,
                       0, 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0,    0,    1});
}

// A file of the given size holding head at its start and tail at its end; the rest is a hole
// the file system does not store.
void writeSparse(const fs::path& path, const std::vector<uint8_t>& head, uint64_t size,
                 const std::vector<uint8_t>& tail = {}) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    fs::resize_file(path, size);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(size - tail.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

class AudioFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("cabrolix_audio_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(AudioFiles, HugeTracksAreTimedWithoutBeingRead) {
    constexpr uint64_t size = 1536ull << 20; // 1.5 GiB
    const uint32_t wavData = static_cast<uint32_t>(size - 44);
    writeSparse(folder / "track02.wav", wavHeader(wavData), size);
    writeSparse(folder / "track03.flac", flacHeader(44100ull * 36000), size);
    // An earlier page near the start must not be taken for the last.
    std::vector<uint8_t> head = vorbisFirstPage();
    const std::vector<uint8_t> early = oggPage(48000, std::vector<uint8_t>(40, 0x55));
    head.insert(head.end(), early.begin(), early.end());
    writeSparse(folder / "track04.ogg", head, size, oggPage(48000ull * 9000, std::vector<uint8_t>(200, 0x55)));
    const double expected[3] = {wavData / 16000.0, 36000.0, 9000.0};

    // Timed in a child, whose peak memory the parent can read when it has ended.
    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        double seconds[3];
        int i = 0;
        for (const char* name : {"track02.wav", "track03.flac", "track04.ogg"}) {
            seconds[i++] = audioFileSeconds((folder / name).string());
        }
        const bool sent = ::write(results[1], seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
        ::_exit(sent ? 0 : 1);
    }
    ::close(results[1]);
    double seconds[3] = {-2, -2, -2};
    const ssize_t got = ::read(results[0], seconds, sizeof seconds);
    ::close(results[0]);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not finish";
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof seconds));
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(seconds[i], expected[i]) << i;
    // ru_maxrss is in KiB: a reader that took a file into memory would pass 1.5 GiB.
    EXPECT_LT(usage.ru_maxrss, 512 * 1024) << "a track was read into memory";
}

TEST_F(AudioFiles, FilesThatCannotBeReadOrMakeNoSenseHaveNoLength) {
    fs::create_directory(folder / "folder.ogg");
    writeSparse(folder / "empty.wav", {}, 0);
    // A chunk whose size runs past the end of the file, before any data chunk.
    std::vector<uint8_t> runaway = wavHeader(16);
    runaway[36] = 'j', runaway[37] = 'u', runaway[38] = 'n', runaway[39] = 'k';
    runaway[40] = 0xFF, runaway[41] = 0xFF, runaway[42] = 0xFF, runaway[43] = 0x7F;
    writeSparse(folder / "runaway.wav", runaway, 4096);
    // An Ogg identification page and then nothing but zeros to a far end.
    writeSparse(folder / "headless.ogg", vorbisFirstPage(), 8u << 20);
    // A FLAC whose first block is not its STREAMINFO.
    std::vector<uint8_t> flac = flacHeader(44100);
    flac[4] = 0x84;
    writeSparse(folder / "wrong.flac", flac, 1024);
    for (const char* name : {"missing.ogg", "folder.ogg", "empty.wav", "runaway.wav", "headless.ogg", "wrong.flac"}) {
        EXPECT_LT(audioFileSeconds((folder / name).string()), 0.0) << name;
    }
    // The same files made well are timed.
    writeSparse(folder / "good.wav", wavHeader(32000), 44 + 32000);
    writeSparse(folder / "good.flac", flacHeader(88200), 4096);
    writeSparse(folder / "good.ogg", vorbisFirstPage(), 8u << 20, oggPage(96000, std::vector<uint8_t>(30, 1)));
    EXPECT_DOUBLE_EQ(audioFileSeconds((folder / "good.wav").string()), 2.0);
    EXPECT_DOUBLE_EQ(audioFileSeconds((folder / "good.flac").string()), 2.0);
    EXPECT_DOUBLE_EQ(audioFileSeconds((folder / "good.ogg").string()), 2.0);
}

} // namespace
