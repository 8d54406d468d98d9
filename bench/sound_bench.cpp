// Sound: the cost of one second of the mixed output (the OPL with four effect channels
// sounding, plus the speaker), for each emulator core, at the rates the backends use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>
#include "platform/devices/sound_devices.h"
#include "sound/sound_state.h"

namespace {

// The chip's registers as the game leaves them with engine, skid, turbo and beep keyed on.
std::vector<uint8_t> gameRegisters() {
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
    std::vector<uint8_t> registers(256);
    for (int index = 0; index < 256; ++index) {
        registers[index] = soundDevices().opl.reg(static_cast<uint8_t>(index));
    }
    return registers;
}

void mixedSecond(benchmark::State& state, OplCore core) {
    const int32_t rate = static_cast<int32_t>(state.range(0));
    const std::vector<uint8_t> registers = gameRegisters();
    auto devices = std::make_unique<SoundDevices>(core);
    devices->open(rate);
    for (int index = 0x01; index <= 0xF5; ++index) {
        devices->writePort(0x388, static_cast<uint8_t>(index));
        devices->writePort(0x389, registers[index]);
    }
    // The speaker at the engine's 190 Hz channel frequency: divisor 12560.
    for (auto [port, value] : {std::pair{0x43, 0xB6}, {0x42, 0x10}, {0x42, 0x31}, {0x61, 0x03}}) {
        devices->writePort(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
    }
    // Stereo buffers of 1024 frames, as the audio device asks for them.
    constexpr size_t chunk = 1024;
    std::vector<int16_t> buffer(chunk * 2, 0);
    for (auto _ : state) {
        // Exactly one second: whole buffers, then the part of one that completes it. Each buffer
        // starts silent, as the music player hands it over when no track plays.
        for (int32_t done = 0; done < rate; done += static_cast<int32_t>(chunk)) {
            const size_t frames = std::min(chunk, static_cast<size_t>(rate - done));
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frames * 2), int16_t{0});
            devices->mixInto(buffer.data(), frames, 2);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // One iteration is one second of audio: seconds per iteration are the share of one core.
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A second of the text screen or the speaker's game: the chip keyed off and quiet, the speaker off.
void quietSecond(benchmark::State& state) {
    const int32_t rate = static_cast<int32_t>(state.range(0));
    auto devices = std::make_unique<SoundDevices>(OplCore::Nuked);
    devices->open(rate);
    constexpr size_t chunk = 1024;
    std::vector<int16_t> buffer(chunk * 2, 0);
    for (auto _ : state) {
        for (int32_t done = 0; done < rate; done += static_cast<int32_t>(chunk)) {
            const size_t frames = std::min(chunk, static_cast<size_t>(rate - done));
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frames * 2), int16_t{0});
            devices->mixInto(buffer.data(), frames, 2);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(quietSecond)->Arg(48000)->Unit(benchmark::kMillisecond);

void mixedSecondNuked(benchmark::State& state) { mixedSecond(state, OplCore::Nuked); }
void mixedSecondMame(benchmark::State& state) { mixedSecond(state, OplCore::Mame); }

} // namespace

BENCHMARK(mixedSecondNuked)->Arg(49716)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSecondMame)->Arg(49716)->Arg(48000)->Unit(benchmark::kMillisecond);
