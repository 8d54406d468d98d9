// A fatal error leaves its report where it can be read after the window has closed: on the
// terminal the program was started from, and on standard error wherever that leads (a log, a
// pipe), but never twice on one terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/headless/headless.h"
#include "reliability/child_process.h"
#include "render/game_context.h"
#include "render/graphics_pack.h"
#include "test_game.h"
#include "ui/system_screens.h"

namespace {

namespace fs = std::filesystem;

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything written to the terminal whose other side this is.
std::string drain(int master) {
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(master, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
}

TEST(FatalTrace, TheReportReachesStandardErrorUnlessTheEchoHasPutItOnThatTerminal) {
    enum Where { File, Terminal };
    struct Case {
        Where out, err;
        size_t onTerminal, inOutFile, inErrFile;
    };
    const Case cases[] = {
        {File, File, 0, 0, 1},         // a launcher's log: stderr is the only trace
        {Terminal, Terminal, 1, 0, 0}, // the usual terminal: once, in colour
        {Terminal, File, 1, 0, 1},     // 2>log from a terminal: both
        {File, Terminal, 1, 0, 0},     // >log from a terminal: the terminal still sees it
    };
    const std::string line = "../data/graphics.pak is missing: it cannot be opened";
    const fs::path root = fs::temp_directory_path() / ("cabrolix_fatal_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.out == File ? "stdout a file" : "stdout a terminal") + ", " +
                     (c.err == File ? "stderr a file" : "stderr a terminal"));
        fs::remove_all(root);
        fs::create_directories(root / "run");
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const std::string terminal = ::ptsname(master);
        const ChildRun run = runInChild([&] {
            fs::current_path(root / "run");
            const int tty = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
            const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(c.out == File ? out : tty, STDOUT_FILENO);
            ::dup2(c.err == File ? err : tty, STDERR_FILENO);
            headless::reset();
            TestGame records;
            registerSystemScreens(records.ui);
            GameContext context;
            try {
                loadGraphics(context, records.font, records.screen); // no ../data/graphics.pak beside this run folder
            } catch (const headless::ProgramExit& exit) {
                std::fflush(stdout);
                std::fflush(stderr);
                return "exit " + std::to_string(exit.code);
            }
            return std::string("went on");
        });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.answer, "exit 1");
        const std::string shown = drain(master);
        ::close(master);
        EXPECT_EQ(occurrences(shown, line), c.onTerminal) << shown;
        EXPECT_EQ(occurrences(slurp(root / "run" / "out.txt"), line), c.inOutFile);
        const std::string errors = slurp(root / "run" / "err.txt");
        EXPECT_EQ(occurrences(errors, line), c.inErrFile) << errors;
        // A log holds plain lines, without the terminal's colour codes.
        if (c.inErrFile > 0) {
            EXPECT_EQ(errors.find('\x1b'), std::string::npos);
            EXPECT_NE(errors.find("Fatal error report\n" + line + "\n"), std::string::npos) << errors;
        }
    }
    fs::remove_all(root);
}

} // namespace
