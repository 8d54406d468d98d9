// Recording the run's first drive: its start as the records hold it, the tape, and the file.
#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "shell/demos.h"
#include "shell/drive_state_hash.h"

namespace {

// Records one drive as a demo that can be replayed. noteDemoCity copies the random table the city
// is built from; startDemoDrive then captures the start, starts the tape and puts its own step
// into the exit keeper. The recording is closed by endDemoDrive after the drive loop, or by the
// keeper when the program exits in mid-drive, and both go through finishRecording. The recorded
// flag set there keeps later drives of the run off the tape.
constexpr int32_t speakerDevice = 5; // a sound channel's device number for the PC speaker

bool recordingThisDrive(const Game& game) { return game.demos.role == DemoRole::Record && !game.demos.recorded; }

// Packs the held slots into one bit each, -1 being the held value: slots 0 and 3 held give 1 + 8 =
// 9.
uint32_t heldSlots(const KeyState& keys) {
    uint32_t bits = 0;
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        if (keys.down[static_cast<size_t>(i)] == -1) bits |= 1u << i;
    }
    return bits;
}

DemoStart startOf(const Game& game) {
    const ProgramRecords& program = game.program;
    const Settings& settings = program.settings;
    DemoStart start;
    // Device and screen are stored as the 1 or 2 that runDeviceSelection takes as answers.
    start.device = program.sound.channels[1].device == speakerDevice ? 2 : 1;
    start.screen = program.screen.mode == 4 ? 2 : 1;
    for (const auto& [option, field] : demoOptionFields) start.*field = settings.*option;
    start.gamma = settings.gamma;
    start.musicTrack = program.sound.channels[0].musicTrack;
    start.keysHeld = heldSlots(program.keys);
    // Whole ticks of 1/1024 second, the fraction dropped: 2.5 s gives 2560.
    start.startTicks = static_cast<int64_t>(clockSeconds(program.clock.timer) * 1024.0);
    start.cityTable = game.demos.cityTable;
    start.table = program.randomTable;
    start.generalSeed = program.general.seedBits;
    start.generalDraws = program.general.draws;
    start.session = game.drive.session;
    return start;
}

// The drive as far as it went, on file, and the line that tells it.
void finishRecording(Game& game) {
    DemoRecords& demos = game.demos;
    DemoTape& tape = game.program.tape;
    stopTape(tape);
    // Set before the write, so a failed write also ends recording for this run.
    demos.recorded = true;
    Demo& demo = demos.demo;
    demo.frames = tape.frames;
    demo.finalScore = game.drive.session.score;
    demo.finalState = driveStateHash(game.drive);
    demo.readings = std::move(tape.readings);
    const std::vector<uint8_t> bytes = encodeDemo(demo);
    if (!writeFileWhole(demos.file.c_str(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "cabrolix: %s: the demo could not be written\n", demos.file.c_str());
        return;
    }
    std::printf("recorded %s: %u frames, score %d, final state %016llx\n",
                demos.file.c_str(),
                demo.frames,
                demo.finalScore,
                static_cast<unsigned long long>(demo.finalState));
    std::fflush(stdout);
}

} // namespace

DemoRole demoRoleOf(DemoAction action) {
    switch (action) {
    case DemoAction::Record: return DemoRole::Record;
    case DemoAction::Play: return DemoRole::Play;
    case DemoAction::Time: return DemoRole::Time;
    case DemoAction::None: break;
    }
    return DemoRole::None;
}

void noteDemoCity(Game& game) {
    if (recordingThisDrive(game)) game.demos.cityTable = game.program.randomTable;
}

void startDemoDrive(Game& game) {
    if (!recordingThisDrive(game)) return;
    DemoRecords& demos = game.demos;
    demos.demo = Demo{};
    demos.demo.programVersion = CABROLIX_VERSION;
    // This has to come before setupDrive draws from the random table, or the saved table would not
    // be the one the drive starts with.
    demos.demo.start = startOf(game);
    startRecording(game.program.tape, demos.demo.start.startTicks);
    // Leaving the program in the middle of the drive ends the drive: the demo is written first,
    // after whatever the exit had to keep before.
    SystemScreens& system = game.ui.system;
    demos.keeperBefore = std::move(system.exitKeeper);
    system.exitKeeper = [&game] {
        const std::function<bool()> before = std::move(game.demos.keeperBefore);
        // An empty earlier keeper counts as kept. The demo is finished whatever the earlier keeper
        // answered, and that answer is passed on.
        const bool kept = !before || before();
        finishRecording(game);
        return kept;
    };
}

void endDemoDrive(Game& game) {
    switch (game.program.tape.mode) {
    case TapeMode::Recording:
        finishRecording(game);
        // With the earlier keeper back in place, an exit after the drive does not finish the
        // recording a second time.
        game.ui.system.exitKeeper = std::move(game.demos.keeperBefore);
        break;
    // endPlayback does not return, so control cannot run on into the Off case.
    case TapeMode::Playing: endPlayback(game, true);
    case TapeMode::Off: break;
    }
}
