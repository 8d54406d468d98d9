// The scripts the golden demos were recorded from: the player's keys by virtual time, from the
// start-up questions to the exit screen, with --record on the command line. Run on the headless
// machine they make the same demo, byte for byte, every time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DemoScript {
    const char* name; // tests/demos/<name>.demo, and its line in <name>.line
    void (*keys)(double& at);
};

// The three golden demos: an arcade drive at 320x200 by night in the rain, one at 640x480 by day,
// and a career drive that ends at home.
const std::vector<DemoScript>& goldenDemoScripts();

// What one headless run of the game printed and how it ended.
struct ScriptRun {
    int32_t exitCode = -1;
    std::string out;
    std::string err;
    bool scriptDone = false;
    double endedAt = 0.0; // virtual seconds
};
// Runs the game afresh on the headless machine with these arguments after the program's name and
// the script's keys; the careers of the run folder are removed first and after.
ScriptRun runScript(const DemoScript& script, const std::vector<std::string>& arguments);
// Runs the game with these arguments and no keys but those a test has scheduled on the headless
// machine since it was reset (a demo's playback needs none).
ScriptRun runWithoutKeys(const std::vector<std::string>& arguments, double limitSeconds);
// The headless machine as it was reset for runWithoutKeys, for a test to schedule keys on first.
void resetMachine();
