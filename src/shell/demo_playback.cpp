// Playing a demo back: the records put as they stood when the drive began, the drive run on the
// tape's readings, and the line that tells how it went.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "city/city_generator.h"
#include "garage/save_slot.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "shell/demos.h"
#include "shell/drive_state_hash.h"
#include "render/screen.h"
#include "shell/menu_driver.h"
#include "shell/startup.h"
#include "sound/sound_state.h"
#include "ui/system_screens.h"

namespace {

// Longer than any drive a player could sit through; a bigger file is not read at all.
constexpr int64_t largestDemo = 256ll << 20;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void putKeysHeld(KeyState& keys, uint32_t held) {
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        keys.down[slot] = (held >> i & 1u) != 0 ? -1 : 0;
        keys.wasDown[slot] = keys.down[slot];
    }
}

// The line on stdout: what was played (or timed) and where the drive got to.
void printPlayed(const Game& game) {
    const DemoRecords& demos = game.demos;
    const DemoTape& tape = game.program.tape;
    const auto state = static_cast<unsigned long long>(driveStateHash(game.drive));
    const int32_t score = game.drive.session.score;
    if (demos.role == DemoRole::Time) {
        const double wall = wallSeconds() - demos.wallStart;
        const double processor = processorSeconds() - demos.processorStart;
        const double fps = wall > 0.0 ? tape.frames / wall : 0.0;
        const double core = wall > 0.0 ? 100.0 * processor / wall : 0.0;
        std::printf("timed %s: %u frames in %.2f s, %.1f fps, %.0f%% of a core, score %d, final state %016llx\n",
                    demos.file.c_str(),
                    tape.frames,
                    wall,
                    fps,
                    core,
                    score,
                    state);
    } else {
        std::printf(
            "played %s: %u frames, score %d, final state %016llx\n", demos.file.c_str(), tape.frames, score, state);
    }
    std::fflush(stdout);
}

} // namespace

std::string readDemoFile(const std::string& file, Demo& demo) {
    PcFile* handle = openForReading(file.c_str());
    if (handle == nullptr) return std::string("cannot be read: ") + fileErrorText(lastOpenError());
    const int64_t length = fileLength(handle);
    if (length > largestDemo) {
        closeFile(handle);
        return "too large to be a demo";
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length > 0 ? length : 0));
    const size_t got = bytes.empty() ? 0 : readBytes(handle, bytes.data(), bytes.size());
    // A pipe or a folder opens, and says what it is at its first read.
    std::string reason;
    if (readError(handle) != 0) reason = std::string("cannot be read: ") + fileErrorText(readError(handle));
    if (reason.empty() && bytes.empty()) {
        char probe = 0;
        readBytes(handle, &probe, 1);
        if (readError(handle) != 0) reason = std::string("cannot be read: ") + fileErrorText(readError(handle));
    }
    closeFile(handle);
    if (!reason.empty()) return reason;
    bytes.resize(got);
    Demo read;
    reason = decodeDemo(bytes.data(), bytes.size(), read);
    if (!reason.empty()) return reason;
    // The car and the statistics are held to what a career save of them may hold.
    const SessionState& session = read.start.session;
    const auto career = encodeCareer(careerFromSession(session, static_cast<int8_t>(read.start.musicTrack)));
    CareerSave checked;
    if (!decodeCareer(career.data(), career.size(), checked)) {
        return "impossible values (a car or statistics no drive could have)";
    }
    demo = std::move(read);
    return "";
}

bool readDemoToPlay(DemoRecords& demos) {
    const std::string reason = readDemoFile(demos.file, demos.demo);
    if (!reason.empty()) {
        std::fprintf(stderr, "cabrolix: %s: %s\n", demos.file.c_str(), reason.c_str());
        return false;
    }
    if (demos.demo.programVersion != CABROLIX_VERSION) {
        std::fprintf(stderr,
                     "cabrolix: %s: recorded by version %s of the game (this is %s)\n",
                     demos.file.c_str(),
                     demos.demo.programVersion.c_str(),
                     CABROLIX_VERSION);
    }
    return true;
}

void runDemoPlayback(Game& game) {
    ProgramRecords& program = game.program;
    DemoRecords& demos = game.demos;
    const DemoStart& start = demos.demo.start;
    // The player's own bindings are read (never written); the drive's options are the demo's.
    readSettings(program.settings, program.keys, program.screen.mode);
    Settings& settings = program.settings;
    for (const auto& [option, field] : demoOptionFields) settings.*option = start.*field;
    settings.gamma = start.gamma;
    runDeviceSelection(game, StartAnswers{start.device, start.screen});
    applyGamma(program.screen, settings.gamma);
    loadGame(game);
    showHourglass(game.ui);
    // The city is built from the table it was built from; the drive then starts from the
    // records as they stood when it began.
    program.randomTable = start.cityTable;
    generateCity(game.drive.city, program.randomTable, program.angles);
    program.randomTable = start.table;
    restoreGeneralRandom(program.general, start.generalSeed, start.generalDraws);
    // The dashboard's height is the screen's, as the pack's layout gives it.
    const int32_t dashboardHeight = game.drive.session.dashboardHeight;
    game.drive.session = start.session;
    game.drive.session.dashboardHeight = dashboardHeight;
    putKeysHeld(program.keys, start.keysHeld);
    if (start.musicTrack > 0) playMusic(program.sound, start.musicTrack);
    SystemScreens& system = game.ui.system;
    system.playbackEnds = [&game] { endPlayback(game, false); };
    // Closing the window ends the playback as Esc does, through the exit screen.
    system.exitKeeper = [&game] {
        printPlayed(game);
        return true;
    };
    startPlaying(program.tape, demos.demo.readings, start.startTicks, demos.role == DemoRole::Play);
    demos.wallStart = wallSeconds();
    demos.processorStart = processorSeconds();
    runDrive(game);
    endPlayback(game, true);
}

void endPlayback(Game& game, bool driveEnded) {
    DemoTape& tape = game.program.tape;
    const Demo& demo = game.demos.demo;
    const char* file = game.demos.file.c_str();
    const bool finished = tapeFinished(tape);
    stopTape(tape);
    printPlayed(game);
    int32_t status = 0;
    if (tape.offPath || (driveEnded && !finished)) {
        std::fprintf(stderr,
                     "cabrolix: %s: the playback left the recorded path after frame %u of %u\n",
                     file,
                     tape.frames,
                     demo.frames);
        status = 1;
    } else if (finished && (tape.frames != demo.frames || driveStateHash(game.drive) != demo.finalState)) {
        std::fprintf(stderr,
                     "cabrolix: %s: the playback left the recorded path: final state %016llx, recorded %016llx\n",
                     file,
                     static_cast<unsigned long long>(driveStateHash(game.drive)),
                     static_cast<unsigned long long>(demo.finalState));
        status = 1;
    }
    shutDownSound(game.program.sound);
    exitProgram(status);
}
