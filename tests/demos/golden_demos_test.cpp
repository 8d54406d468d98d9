// The golden demos under tests/demos: each re-recorded from its script is the same file, the
// program's version aside (so a change to the format or to what a drive reads shows here), and
// each plays back to the line it was recorded with. GOLDEN_DEMO_WRITE=DIR writes the demos and
// their lines the scripts make into DIR, to renew them after a deliberate change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/demo_format.h"
#include "demos/demo_scripts.h"
#include "settings/private_folder.h"

namespace {

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string goldenPath(const DemoScript& script, const char* extension) {
    return std::string(CABROLIX_DEMO_DIR) + "/" + script.name + extension;
}

// "N frames, score S, final state H" out of what the program printed after "<verb> <file>: ".
std::string outcomeOf(const std::string& out, const std::string& verb, const std::string& file) {
    const std::string start = verb + " " + file + ": ";
    const size_t at = out.find(start);
    if (at == std::string::npos) return "(no line '" + start + "...' in: " + out + ")";
    std::string line = out.substr(at + start.size());
    line = line.substr(0, line.find('\n'));
    // A timed line says how long it took between the frames and the score.
    const size_t frames = line.find(" frames");
    const size_t score = line.find(", score ");
    if (frames == std::string::npos || score == std::string::npos) return line;
    return line.substr(0, frames) + " frames" + line.substr(score);
}

std::string goldenLine(const DemoScript& script) {
    std::ifstream in(goldenPath(script, ".line"));
    std::string line;
    std::getline(in, line);
    return line;
}

class GoldenDemo : public testing::TestWithParam<size_t> {
protected:
    const DemoScript& script = goldenDemoScripts()[GetParam()];
};

TEST_P(GoldenDemo, RecordedAgainFromItsScriptItIsTheSameFile) {
    const std::string recorded = std::string("recorded-") + script.name + ".demo";
    const ScriptRun run = runScript(script, {"--record", recorded});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.scriptDone);
    const std::string outcome = outcomeOf(run.out, "recorded", recorded);
    std::vector<uint8_t> made = fileBytes(recorded);
    std::remove(recorded.c_str());
    if (const char* folder = std::getenv("GOLDEN_DEMO_WRITE")) {
        std::ofstream(std::string(folder) + "/" + script.name + ".demo", std::ios::binary)
            .write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
        std::ofstream(std::string(folder) + "/" + script.name + ".line") << outcome << "\n";
    }
    std::vector<uint8_t> golden = fileBytes(goldenPath(script, ".demo"));
    ASSERT_GT(made.size(), demoVersionOffset + demoVersionSize);
    ASSERT_GT(golden.size(), demoVersionOffset + demoVersionSize);
    for (std::vector<uint8_t>* bytes : {&made, &golden}) {
        std::fill_n(bytes->begin() + demoVersionOffset, demoVersionSize, uint8_t{0});
    }
    EXPECT_EQ(outcome, goldenLine(script));
    ASSERT_EQ(made.size(), golden.size());
    size_t firstDifference = 0;
    while (firstDifference < made.size() && made[firstDifference] == golden[firstDifference]) ++firstDifference;
    EXPECT_EQ(firstDifference, made.size()) << "the demos part at byte " << firstDifference;
}

TEST_P(GoldenDemo, PlayedBackItEndsOnTheLineItWasRecordedWith) {
    const std::string file = goldenPath(script, ".demo");
    resetMachine();
    const ScriptRun run = runWithoutKeys({"--timedemo", file}, 3600.0);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(outcomeOf(run.out, "timed", file), goldenLine(script));
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenDemo, testing::Range<size_t>(0, 3),
                         [](const auto& info) { return std::string(goldenDemoScripts()[info.param].name); });

} // namespace
