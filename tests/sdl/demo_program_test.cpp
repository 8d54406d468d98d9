// The real program and the golden demos: timed on SDL's dummy drivers, each ends on the line it
// was recorded with on the headless machine, and a demo that cannot be played is one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdl/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string goldenLine(const std::string& name) {
    std::ifstream in(std::string(CABROLIX_DEMO_DIR) + "/" + name + ".line");
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(RealProgramDemos, EachGoldenDemoTimedEndsOnItsRecordedLine) {
    if (!fs::exists("cabrolix")) GTEST_SKIP() << "the program is not built";
    for (const std::string name : {"arcade_320_night_rain", "arcade_640_day", "career_home"}) {
        const std::string file = std::string(CABROLIX_DEMO_DIR) + "/" + name + ".demo";
        const ProgramRun run = runProgram({"--timedemo", file}, {}, {}, 120);
        ASSERT_TRUE(run.ended) << name;
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        const std::string start = "timed " + file + ": ";
        ASSERT_EQ(run.out.rfind(start, 0), 0u) << run.out;
        const std::string line = run.out.substr(start.size(), run.out.find('\n') - start.size());
        // "N frames in T s, F fps, P% of a core, score S, final state H": the timing aside.
        const std::string outcome =
            line.substr(0, line.find(" frames")) + " frames" + line.substr(line.find(", score "));
        EXPECT_EQ(outcome, goldenLine(name));
        EXPECT_NE(line.find(" fps, "), std::string::npos) << line;
        EXPECT_NE(line.find("% of a core"), std::string::npos) << line;
    }
}

TEST(RealProgramDemos, AnOptionWithoutItsFileOrADemoThatCannotBePlayedIsOneLine) {
    if (!fs::exists("cabrolix")) GTEST_SKIP() << "the program is not built";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--record"}, 2, "cabrolix: option '--record' needs a value: a file to record the first drive into\n"},
        {{"--playdemo=no-such.demo"}, 1, "cabrolix: no-such.demo: cannot be read: No such file or directory\n"},
        {{"--timedemo", "cabrolix"}, 1, "cabrolix: cabrolix: not a demo\n"},
        {{"--playdemo", "."}, 1, "cabrolix: .: cannot be read: Is a directory\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.arguments, {}, {}, 60);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
