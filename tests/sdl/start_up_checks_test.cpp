// What the desktop program checks before it trusts its surroundings: a video driver that shows
// nothing, an icon file that is no regular file or claims a size no icon of ours has, and the
// real program's answer when there is no display at all.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/crc32.h"
#include "platform/devices/screenshot.h"
#include "platform/sdl/sdl_window_setup.h"
#include "platform/sdl/video_driver_check.h"
#include "reliability/child_process.h"
#include "sdl/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(VideoDriver, OnlyADriverSdlFellBackToThatShowsNothingIsRefused) {
    struct Case {
        const char* chosen;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"offscreen", nullptr, true}, // no DISPLAY: what SDL falls through to
        {"offscreen", "", true},
        {"dummy", nullptr, true},
        {"evdev", nullptr, true},
        {"x11", nullptr, false},
        {"wayland", nullptr, false}, // a Wayland session is a desktop like any other
        {"KMSDRM", nullptr, false},  // the console's own screen
        {"dummy", "dummy", false},   // asked for: the tests' driver
        {"offscreen", "offscreen", false},
    };
    for (const Case& c : cases) {
        const std::string problem = windowlessDriverProblem(c.chosen, c.requested);
        EXPECT_EQ(!problem.empty(), c.refused) << c.chosen << " asked for " << (c.requested ? c.requested : "(none)");
        if (c.refused) {
            EXPECT_NE(problem.find(c.chosen), std::string::npos) << problem;
        }
    }
}

// A real 16x16 PNG whose header is changed to claim width x height (with a right checksum), so
// that only its pixels are missing.
std::vector<uint8_t> claimingPng(const fs::path& scratch, uint32_t width, uint32_t height) {
    RgbPicture small{16, 16, std::vector<uint8_t>(16 * 16 * 3, 128)};
    EXPECT_TRUE(writeRgbPng(scratch.string(), small));
    std::ifstream in(scratch, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Signature (8), then the header's length (4), "IHDR", width, height, ..., its checksum at 29.
    auto put = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, crc32(&bytes[12], 17));
    return bytes;
}

TEST(WindowIcon, OnlyARegularPngNoLargerThanTheLargestIconIsRead) {
    const fs::path folder = fs::temp_directory_path() / ("cabrolix_icon_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto writeBytes = [](const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    ASSERT_TRUE(writeRgbPng((folder / "largest.png").string(), {256, 256, std::vector<uint8_t>(256 * 256 * 3, 9)}));
    ASSERT_TRUE(writeRgbPng((folder / "wider.png").string(), {257, 16, std::vector<uint8_t>(257 * 16 * 3, 9)}));
    // A file of a few hundred bytes that would take 3.6 GB if its word were taken for it.
    writeBytes(folder / "huge.png", claimingPng(folder / "scratch.png", 30000, 30000));
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0644), 0);
    fs::create_directory(folder / "folder.png");
    struct Case {
        const char* name;
        std::string read;
    };
    const Case cases[] = {
        {"largest.png", "256x256"},
        {"wider.png", "no icon"},
        {"huge.png", "no icon"},
        {"pipe.png", "no icon"},
        {"folder.png", "no icon"},
        {"missing.png", "no icon"},
    };
    for (const Case& c : cases) {
        // In a child, which is killed should the read wait on a pipe.
        const ChildRun run = runInChild([&] {
            SDL_Surface* icon = loadPngSurface((folder / c.name).c_str());
            if (icon == nullptr) return std::string("no icon");
            const std::string size = std::to_string(icon->w) + "x" + std::to_string(icon->h);
            SDL_FreeSurface(icon);
            return size;
        });
        ASSERT_TRUE(run.finished) << c.name << " was waited on";
        EXPECT_EQ(run.answer, c.read) << c.name;
    }
    fs::remove_all(folder);
}

TEST(RealProgram, WithoutADisplayItSaysSoInOneLineAndEnds) {
    if (!fs::exists("cabrolix")) GTEST_SKIP() << "the program is not built";
    // Where SDL could reach the console's own screen, it would rightly play there.
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "this machine has a screen of its own";
    const ProgramRun run =
        runProgram({}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {{"SDL_AUDIODRIVER", "dummy"}}, 60);
    ASSERT_TRUE(run.ended) << "the program waited without a window";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("cabrolix: cannot open a window: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(RealProgram, AnUnknownOptionIsOneShortLineOfText) {
    if (!fs::exists("cabrolix")) GTEST_SKIP() << "the program is not built";
    const ProgramRun run = runProgram({"--x\n\x1b[2J" + std::string(100000, 'y')}, {}, {}, 60);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "cabrolix: unknown option '--x\\n\\x1b[2J" + std::string(52, 'y') +
                  "'... (100008 bytes in all) (try 'cabrolix --help')\n");
}

} // namespace
