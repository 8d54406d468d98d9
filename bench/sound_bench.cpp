// Sound: the cost of one second of output for each emulator core, at the rates the backends use:
// the FM chip alone on the game's register stream (engine, skid, turbo and beep keyed, the
// engine's pitch moving from buffer to buffer), and the whole mix with the speaker beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include "platform/devices/sound_devices.h"
#include "sound/sound_state.h"

namespace {

// Stereo or mono buffers of 1024 frames, as the audio device asks for them.
constexpr size_t chunk = 1024;

using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

// What the game writes to the chip: the registers it leaves with the four effect channels keyed,
// then the writes of one frame for each buffer of a second, the engine revving up and back.
struct GameStream {
    std::vector<uint8_t> registers = std::vector<uint8_t>(256);
    std::vector<Writes> frames;
};

Writes journalWrites(const std::vector<OplPortAccess>& accesses) {
    Writes writes;
    uint8_t index = 0;
    for (const OplPortAccess& access : accesses) {
        if (access.kind == OplPortAccess::Index) {
            index = access.value;
        } else if (access.kind == OplPortAccess::Data) {
            writes.emplace_back(index, access.value);
        }
    }
    return writes;
}

GameStream gameStream() {
    soundDevices().powerCycle();
    soundDevices().cd.load("/nonexistent/music");
    SoundState sound;
    setupSound(sound, 1, 0); // music off
    const double frequencies[4] = {190.0, 650.0, 633.0, 1760.0};
    for (int n = 2; n <= 5; ++n) {
        sound.channels[n - 1].keyOn = -1;
        sound.channels[n - 1].frequency = frequencies[n - 2];
    }
    updateSound(sound);
    GameStream stream;
    for (int index = 0; index < 256; ++index) {
        stream.registers[index] = soundDevices().opl.reg(static_cast<uint8_t>(index));
    }
    for (int frame = 0; frame < 48; ++frame) {
        sound.channels[1].frequency = 160.0 + 3.0 * (frame < 24 ? frame : 48 - frame);
        std::vector<OplPortAccess> accesses;
        soundDevices().opl.setJournal(&accesses);
        updateSound(sound);
        soundDevices().opl.setJournal(nullptr);
        stream.frames.push_back(journalWrites(accesses));
    }
    return stream;
}

template <typename Device>
void load(Device& device, const GameStream& stream) {
    for (int index = 0x01; index <= 0xF5; ++index) {
        device.writePort(0x388, static_cast<uint8_t>(index));
        device.writePort(0x389, stream.registers[index]);
    }
}

template <typename Device>
void playFrame(Device& device, const GameStream& stream, size_t buffer) {
    for (auto [index, value] : stream.frames[buffer % stream.frames.size()]) {
        device.writePort(0x388, index);
        device.writePort(0x389, value);
    }
}

// One iteration is one second of audio: seconds per iteration are the share of one core, and
// the time per iteration in milliseconds is the CPU per second of sound.
void reportShare(benchmark::State& state) {
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void chipSecond(benchmark::State& state, OplCore core) {
    const int32_t rate = static_cast<int32_t>(state.range(0));
    const GameStream stream = gameStream();
    auto chip = std::make_unique<Opl2Chip>(core);
    chip->open(rate);
    load(*chip, stream);
    std::vector<int32_t> buffer(chunk, 0);
    for (auto _ : state) {
        size_t played = 0;
        for (int32_t done = 0; done < rate; done += static_cast<int32_t>(chunk)) {
            const size_t frames = std::min(chunk, static_cast<size_t>(rate - done));
            playFrame(*chip, stream, played++);
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frames), 0);
            chip->render(buffer.data(), frames);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    reportShare(state);
}

void mixedSecond(benchmark::State& state, OplCore core) {
    const int32_t rate = static_cast<int32_t>(state.range(0));
    const GameStream stream = gameStream();
    auto devices = std::make_unique<SoundDevices>(core);
    devices->open(rate);
    load(*devices, stream);
    // The speaker at the engine's 190 Hz channel frequency: divisor 12560.
    for (auto [port, value] : {std::pair{0x43, 0xB6}, {0x42, 0x10}, {0x42, 0x31}, {0x61, 0x03}}) {
        devices->writePort(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
    }
    std::vector<int16_t> buffer(chunk * 2, 0);
    for (auto _ : state) {
        // Exactly one second: whole buffers, then the part of one that completes it. Each buffer
        // starts silent, as the music player hands it over when no track plays.
        size_t played = 0;
        for (int32_t done = 0; done < rate; done += static_cast<int32_t>(chunk)) {
            const size_t frames = std::min(chunk, static_cast<size_t>(rate - done));
            playFrame(*devices, stream, played++);
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frames * 2), int16_t{0});
            devices->mixInto(buffer.data(), frames, 2);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    reportShare(state);
}

// A second of the text screen or the speaker's game: the chip keyed off and quiet, the speaker off.
void quietSecond(benchmark::State& state, OplCore core) {
    const int32_t rate = static_cast<int32_t>(state.range(0));
    auto devices = std::make_unique<SoundDevices>(core);
    devices->open(rate);
    std::vector<int16_t> buffer(chunk * 2, 0);
    for (auto _ : state) {
        for (int32_t done = 0; done < rate; done += static_cast<int32_t>(chunk)) {
            const size_t frames = std::min(chunk, static_cast<size_t>(rate - done));
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frames * 2), int16_t{0});
            devices->mixInto(buffer.data(), frames, 2);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    reportShare(state);
}

void chipSecondOwn(benchmark::State& state) { chipSecond(state, OplCore::Own); }
void chipSecondNuked(benchmark::State& state) { chipSecond(state, OplCore::Nuked); }
void mixedSecondOwn(benchmark::State& state) { mixedSecond(state, OplCore::Own); }
void mixedSecondNuked(benchmark::State& state) { mixedSecond(state, OplCore::Nuked); }
void mixedSecondMame(benchmark::State& state) { mixedSecond(state, OplCore::Mame); }
void quietSecondOwn(benchmark::State& state) { quietSecond(state, OplCore::Own); }
void quietSecondNuked(benchmark::State& state) { quietSecond(state, OplCore::Nuked); }

} // namespace

BENCHMARK(chipSecondOwn)->Arg(49716)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(chipSecondNuked)->Arg(49716)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSecondOwn)->Arg(49716)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSecondNuked)->Arg(49716)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSecondMame)->Arg(49716)->Arg(48000)->Unit(benchmark::kMillisecond);
BENCHMARK(quietSecondOwn)->Arg(48000)->Unit(benchmark::kMillisecond);
BENCHMARK(quietSecondNuked)->Arg(48000)->Unit(benchmark::kMillisecond);
