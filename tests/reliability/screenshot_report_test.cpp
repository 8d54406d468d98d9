// A screenshot is reported as saved once its file is on disk, and a failed one only as failed;
// its writer makes a file of its own and never writes into or through one that stands in its way.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/devices/screenshot.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "reliability/child_process.h"

namespace {

// Everything written so far to the pipe whose reading end this is.
std::string drained(int descriptor) {
    ::fcntl(descriptor, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[1024];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
}

TEST(ScreenshotReport, TheNameIsPrintedAsSavedOnlyOnceTheFileIsWritten) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cabrolix_shot_report_" + std::to_string(::getpid()));
    struct Case {
        rlim_t sizeLimit; // in bytes; a PNG of the screen takes far more than 64
        bool saved;
    };
    for (const Case c : {Case{RLIM_INFINITY, true}, Case{64, false}}) {
        SCOPED_TRACE(c.saved ? "written" : "the disk refuses it");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // In a child: the limit and the streams are the whole process's. (Its screenshot writer
        // is its own, as this program takes no screenshot before it forks.)
        const ChildRun run = runInChild([&] {
            std::filesystem::current_path(folder);
            headless::reset();
            int out[2];
            int err[2];
            if (::pipe(out) != 0 || ::pipe(err) != 0) return std::string("no pipes");
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            platformStartup(); // a file too large fails its write instead of ending the program
            const rlimit limit{c.sizeLimit, c.sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            setVgaMode320x200();
            const std::string name = saveScreenshot();
            finishScreenshots();
            std::fflush(stdout);
            std::fflush(stderr);
            const bool there = std::filesystem::exists(name);
            return name + "|" + drained(out[0]) + "|" + drained(err[0]) + "|" + (there ? "there" : "gone");
        });
        ASSERT_TRUE(run.finished);
        const std::string name = run.answer.substr(0, run.answer.find('|'));
        ASSERT_FALSE(name.empty()) << run.answer;
        if (c.saved) {
            EXPECT_EQ(run.answer, name + "|screenshot: saved " + name + "\n||there");
        } else {
            EXPECT_EQ(run.answer, name + "||cabrolix: could not write " + name + "\n|gone");
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(ScreenshotReport, AFileAlreadyUnderTheWritersNameFailsTheShotWithoutWaitingOrWritingThroughIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cabrolix_shot_part_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Beside the shot's own name: a pipe nobody reads, and a link to a file elsewhere.
    ASSERT_EQ(::mkfifo((folder / "piped.png.part").c_str(), 0644), 0);
    std::filesystem::create_symlink(folder / "elsewhere", folder / "linked.png.part");
    const RgbPicture picture{4, 4, std::vector<uint8_t>(4 * 4 * 3, 200)};
    const ChildRun run = runInChild([&] {
        return std::to_string(writeRgbPng((folder / "piped.png").string(), picture)) +
               std::to_string(writeRgbPng((folder / "linked.png").string(), picture)) +
               std::to_string(writeRgbPng((folder / "free.png").string(), picture));
    });
    ASSERT_TRUE(run.finished) << "the writer waited on the pipe";
    EXPECT_EQ(run.answer, "001");
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
    EXPECT_EQ(readRgbPng((folder / "free.png").string()).width, 4);
    std::filesystem::remove_all(folder);
}

} // namespace
