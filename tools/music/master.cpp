/*
 * Finishes a rendered stereo mix in place: it filters out rumble, fades, trims the end and brings
 * the whole to a target loudness. normalise combines the helpers, repeating scale, limit and
 * measureLoudness until loudness and true peak both fit or its passes run out. Decibel levels are
 * turned into linear factors before they touch samples. Left and right must be equally long, since
 * one frame count indexes both.
 */
#include "music/master.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>

namespace {

// The floor keeps log10 away from zero, so silence reads as -240 dB.
double decibels(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }
double gainOf(double db) { return std::pow(10.0, db / 20.0); }

// Gain that keeps every sample within `ceiling`, reached gently: each drop is spread over the
// look-ahead before the loud sample and recovers over the release.
void limit(StereoBuffer& audio, int rate, double ceiling) {
    const size_t n = audio.frames();
    const size_t ahead = static_cast<size_t>(rate / 500); // 2 ms
    const double release = 1.0 - std::exp(-1.0 / (0.15 * rate));
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        // The louder channel decides for both, so they get the same gain and the stereo balance
        // holds; a peak at twice the ceiling needs 0.5.
        const double peak = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
        need[i] = static_cast<float>(peak > ceiling ? ceiling / peak : 1.0);
    }
    // The smallest need over the look-ahead, with a slow return towards 1.
    std::vector<float> held(n);
    // Holds indices whose needs rise from front to back, so the front is the smallest. A new need
    // evicts larger or equal ones before it, as it stays in view longer; each index enters once,
    // so the work grows linearly with the length.
    std::deque<size_t> window;
    double level = 1.0;
    for (size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i < ahead) continue;
        // The result trails the reading position, so held[at] covers at to at + ahead; the extra
        // rounds after n finish the tail.
        const size_t at = i - ahead;
        while (window.front() < at) window.pop_front();
        level = std::min<double>(need[window.front()], level + (1.0 - level) * release);
        held[at] = static_cast<float>(level);
    }
    // The average of the last look-ahead's gains never exceeds what the loud sample needs.
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > ahead) sum -= held[i - ahead - 1];
        const double count = static_cast<double>(std::min(i + 1, ahead + 1));
        // Each held value in the average had sample i in its look-ahead, so none is above need[i],
        // and neither is held[i].
        const float gain = static_cast<float>(std::min<double>(sum / count, held[i]));
        audio.left[i] *= gain;
        audio.right[i] *= gain;
    }
}

void scale(StereoBuffer& audio, double gain) {
    for (float& s : audio.left) s = static_cast<float>(s * gain);
    for (float& s : audio.right) s = static_cast<float>(s * gain);
}

} // namespace

Loudness measureLoudness(const StereoBuffer& audio, int rate) {
    // ebur128_destroy wants the address of the pointer, hence the lambda as deleter.
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!state) {
        throw std::runtime_error("the loudness meter cannot start");
    }
    std::vector<float> frames(2 * 8192);
    for (size_t at = 0; at < audio.frames(); at += 8192) {
        const size_t count = std::min<size_t>(8192, audio.frames() - at);
        for (size_t i = 0; i < count; ++i) {
            frames[2 * i] = audio.left[at + i];
            frames[2 * i + 1] = audio.right[at + i];
        }
        ebur128_add_frames_float(state.get(), frames.data(), count);
    }
    Loudness out;
    ebur128_loudness_global(state.get(), &out.integrated);
    double left = 0.0, right = 0.0;
    ebur128_true_peak(state.get(), 0, &left);
    ebur128_true_peak(state.get(), 1, &right);
    out.truePeak = decibels(std::max(left, right));
    return out;
}

void removeRumble(StereoBuffer& audio, int rate) {
    // Feedback factor for a corner near 20 Hz, about 0.9974 at 48000 Hz; a value closer to 1 would
    // put the corner lower.
    const double pole = 1.0 - 2.0 * 3.14159265358979 * 20.0 / rate;
    for (std::vector<float>* channel : {&audio.left, &audio.right}) {
        double previousIn = 0.0, previousOut = 0.0;
        for (float& sample : *channel) {
            const double out = sample - previousIn + pole * previousOut;
            // The input is saved before the sample is overwritten, since the next step needs the
            // unfiltered value.
            previousIn = sample;
            previousOut = out;
            sample = static_cast<float>(out);
        }
    }
}

void applyFade(StereoBuffer& audio, double fromSeconds, double toSeconds, int rate) {
    const size_t n = audio.frames();
    if (fromSeconds >= 0.0 && toSeconds > fromSeconds) {
        const double from = fromSeconds * rate, to = toSeconds * rate;
        for (size_t i = static_cast<size_t>(from); i < n; ++i) {
            const double x = std::min(1.0, (static_cast<double>(i) - from) / (to - from));
            // Halfway through the fade the gain is 0.25; past its end x stays 1, so the rest is
            // silent.
            const float gain = static_cast<float>((1.0 - x) * (1.0 - x));
            audio.left[i] *= gain;
            audio.right[i] *= gain;
        }
    }
    // Whatever still rings at the end of the render dies away rather than stops.
    const size_t last = std::min<size_t>(n, static_cast<size_t>(rate));
    for (size_t i = 0; i < last; ++i) {
        // Counts back from the end, so i = 0 silences the final frame. This runs even without a
        // fade, over the last second or the whole of a shorter piece.
        const float gain = static_cast<float>(static_cast<double>(i) / last);
        audio.left[n - 1 - i] *= gain;
        audio.right[n - 1 - i] *= gain;
    }
}

Loudness normalise(StereoBuffer& audio, int rate, double targetLufs, double peakCeiling) {
    const StereoBuffer original = audio;
    Loudness now = measureLoudness(audio, rate);
    double gainDb = targetLufs - now.integrated;
    double ceiling = gainOf(peakCeiling - 0.6); // sample peaks; the true peak runs a little over
    for (int pass = 0; pass < 6; ++pass) {
        // Each pass restarts from the untouched copy, so gain and limiting do not pile up.
        audio = original;
        scale(audio, gainOf(gainDb));
        limit(audio, rate, ceiling);
        now = measureLoudness(audio, rate);
        const bool loudEnough = std::abs(now.integrated - targetLufs) < 0.1;
        const bool peakOk = now.truePeak <= peakCeiling;
        if (loudEnough && peakOk) {
            break;
        }
        // Makes up for what the limiter took: a result of -14.5 against a target of -14 raises the
        // gain by 0.5 dB.
        gainDb += targetLufs - now.integrated;
        // A true peak of -0.7 against a limit of -1 lowers the ceiling by 0.4 dB, 0.1 of it as
        // margin.
        if (!peakOk) ceiling *= gainOf(peakCeiling - now.truePeak - 0.1);
    }
    return now;
}

void trimEnd(StereoBuffer& audio, int rate) {
    const float quiet = static_cast<float>(gainOf(-66.0));
    size_t end = audio.frames();
    while (end > 0 && std::abs(audio.left[end - 1]) < quiet && std::abs(audio.right[end - 1]) < quiet) --end;
    // Keeps up to 0.3 s after the last audible frame, capped at the original length; a wholly
    // quiet buffer keeps its first 0.3 s.
    end = std::min(audio.frames(), end + static_cast<size_t>(rate * 3 / 10));
    audio.left.resize(end);
    audio.right.resize(end);
    // The kept breath ends in true silence.
    const size_t ramp = std::min<size_t>(end, static_cast<size_t>(rate / 20));
    for (size_t i = 0; i < ramp; ++i) {
        const float gain = static_cast<float>(static_cast<double>(i) / ramp);
        audio.left[end - 1 - i] *= gain;
        audio.right[end - 1 - i] *= gain;
    }
}
