/*
 * Gives the sound tests their discs, their captured audio and the means to measure it. Discs are
 * folders of silent WAV files, written to the temporary directory, loaded into the emulated drive
 * and deleted when the program ends. Captured samples go to the measuring functions, which find
 * the strongest partial, the repetition rate or the level. freshSoundSetup ties both sides
 * together: it empties the drive, resets the shared devices and the player, and discards the first
 * sound so that a measurement starts from quiet.
 */
#include "sound_test_support.h"

#include <cmath>
#include <algorithm>
#include <complex>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/devices/sound_devices.h"
#include "platform/headless/audio_capture.h"
#include "platform/devices/text_console.h"
#include "platform/console.h"
#include "sound/sound_state.h"

std::string trimmedConsoleRow(int32_t row) {
    std::string text = consoleRowText(row);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::vector<uint8_t> silentWav(int32_t rate, int32_t frames) {
    std::vector<uint8_t> bytes;
    // WAV numbers are stored low byte first, whatever the host's byte order.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(text[i]));
    };
    const uint32_t data = static_cast<uint32_t>(frames) * 2;
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Two seconds at 8000 Hz are 32000 data bytes, so 32036.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    bytes.resize(bytes.size() + data, 0);
    return bytes;
}

namespace {
// Removes the discs this program made when it ends.
struct DiscShelf {
    std::vector<std::filesystem::path> folders;
    // Runs at program exit, where an exception would end the process, so errors are ignored. A
    // folder made twice is listed twice; removing it again does nothing.
    ~DiscShelf() {
        for (const auto& folder : folders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};
DiscShelf shelf;
} // namespace

std::string makeDisc(const std::string& name, const std::vector<double>& trackSeconds) {
    // Test programs run side by side: each keeps its discs in a folder of its own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cabrolix-disc-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    shelf.folders.push_back(folder);
    // Numbering starts at 2, so the first length given becomes track 2, which is music 1.
    int number = 2;
    for (double seconds : trackSeconds) {
        char file[32];
        std::snprintf(file, sizeof file, "track%02d.wav", number++);
        const std::vector<uint8_t> wav = silentWav(8000, static_cast<int32_t>(std::lround(seconds * 8000)));
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    return folder.string();
}

// An empty name loads a path that does not exist, which the player then reports as no drive.
void insertDisc(const std::string& folder) { soundDevices().cd.load(folder.empty() ? "/nonexistent/music" : folder); }

std::vector<int16_t> captureFrames(size_t frames) { return captureAudio(frames); }

int32_t captureRate() { return headlessAudioRate; }

double dominantFrequency(const std::vector<int16_t>& samples, int32_t rate, double lo, double hi) {
    const size_t n = samples.size();
    double best = -1.0;
    double bestFrequency = 0.0;
    // Correlates the samples with a rotating phasor at each half hertz from lo to hi, so the
    // answer is a multiple of 0.5 above lo. On a tie the lower frequency stays.
    for (double f = lo; f <= hi; f += 0.5) {
        std::complex<double> sum = 0.0;
        const std::complex<double> turn = std::polar(1.0, -2.0 * M_PI * f / rate);
        std::complex<double> phase = 1.0;
        for (size_t i = 0; i < n; ++i) {
            // The Hann window fades both ends to zero, so a strong partial that does not fit the
            // capture exactly leaks less into distant frequencies.
            const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
            sum += samples[i] * window * phase;
            phase *= turn;
        }
        if (std::abs(sum) > best) {
            best = std::abs(sum);
            bestFrequency = f;
        }
    }
    return bestFrequency;
}

double fundamentalFrequency(const std::vector<int16_t>& samples, int32_t rate, double lo, double hi) {
    const size_t shortest = static_cast<size_t>(rate / hi);
    const size_t longest = static_cast<size_t>(rate / lo) + 1;
    // At 44100 Hz, 12 to 40 Hz means lags of 1102 to 3676 samples, so at least 7352 samples are
    // needed; fewer give 0.
    if (samples.size() < 2 * longest) {
        return 0.0;
    }
    const size_t span = samples.size() - longest - 1;
    std::vector<double> match(longest + 2, 0.0);
    // Goes one lag past the longest, so that the peak test below has a neighbour on both sides;
    // span keeps i + lag inside the samples even then.
    for (size_t lag = shortest; lag <= longest + 1; ++lag) {
        double product = 0.0, first = 0.0, second = 0.0;
        for (size_t i = 0; i < span; ++i) {
            product += static_cast<double>(samples[i]) * samples[i + lag];
            first += static_cast<double>(samples[i]) * samples[i];
            second += static_cast<double>(samples[i + lag]) * samples[i + lag];
        }
        match[lag] = product / std::sqrt(first * second + 1e-9);
    }
    double best = 0.0;
    for (size_t lag = shortest; lag <= longest; ++lag) best = std::max(best, match[lag]);
    for (size_t lag = shortest + 1; lag <= longest; ++lag) {
        // A wave also matches itself at two or three periods, sometimes slightly better, so the
        // first peak within 0.01 of the best is taken, not the best itself.
        if (match[lag] >= best - 0.01 && match[lag] >= match[lag - 1] && match[lag] >= match[lag + 1]) {
            // Parabolic refinement between the neighbouring lags.
            const double a = match[lag - 1], b = match[lag], c = match[lag + 1];
            const double denominator = a - 2.0 * b + c;
            // With matches 0.90, 0.98 and 0.94 the offset is 0.5 x -0.04 / -0.12 = 0.17: the true
            // peak lies a sixth of a sample later.
            const double offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
            return rate / (static_cast<double>(lag) + offset);
        }
    }
    return 0.0;
}

// Covers from up to but not including to, which must not pass the end. The mean is not taken out,
// so an offset counts as level.
double rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

void freshSoundSetup(SoundState& state, int32_t device) {
    insertDisc("");
    state = SoundState{};
    soundDevices().powerCycle();
    consoleClear();
    setupSound(state, device, 0);
    captureFrames(captureRate() / 10); // let the reset's releases die away
}
