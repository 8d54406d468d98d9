// Fuzzes the demo reader: any bytes on disk are read as --playdemo reads them, and a demo it
// accepts is put to use as far as the start of its playback goes without the game (the general
// generator put back, the tape played through as its readings come), which must never crash or
// take long.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/demo_format.h"
#include "core/demo_tape.h"
#include "core/random_table.h"
#include "shell/demos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/fuzz_demo_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen("fuzzed.demo", "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    Demo demo;
    if (!readDemoFile("fuzzed.demo", demo).empty()) return 0;
    // What was accepted is written back as a file that reads the same.
    const std::vector<uint8_t> bytes = encodeDemo(demo);
    Demo again;
    if (!decodeDemo(bytes.data(), bytes.size(), again).empty() || encodeDemo(again) != bytes) std::abort();
    GeneralRandom general;
    restoreGeneralRandom(general, demo.start.generalSeed, demo.start.generalDraws);
    // The readings in their order: each one the tape holds next is asked for (a wrong guess only
    // leaves the path, and the next guess starts over from where it stood).
    FrameTimer timer;
    KeyState keys;
    for (int32_t i = 0; i < actionSlotCount; ++i) keys.down[i] = (demo.start.keysHeld >> i & 1u) != 0 ? -1 : 0;
    DemoTape tape;
    startPlaying(tape, demo.readings, demo.start.startTicks, false);
    uint32_t polls = 0;
    while (!tapeFinished(tape)) {
        const DemoTape before = tape;
        if (playPoll(tape, keys)) {
            ++polls;
            continue;
        }
        tape = before;
        tapeClockSeconds(tape, timer);
        if (!tape.offPath) continue;
        tape = before;
        tapeFocusLost(tape);
        if (tape.offPath) std::abort(); // the reader let through a reading of no kind
    }
    if (polls != demo.frames) std::abort();
    return 0;
}
