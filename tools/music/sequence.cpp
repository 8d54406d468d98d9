#include "music/sequence.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Draws straight from the standard library's exactly defined engine rather than through its
// distributions, whose results differ between libraries: the same seed gives the same piece.
class Looseness {
public:
    explicit Looseness(uint32_t seed) : engine_(seed) {}
    // Uniform in [-1, 1], made rounder by averaging two draws.
    double next() {
        const double a = static_cast<double>(engine_()) / 4294967295.0;
        const double b = static_cast<double>(engine_()) / 4294967295.0;
        return a + b - 1.0;
    }

private:
    std::mt19937 engine_;
};

// Seconds from the section's start to `beats` into it, with the tempo sliding linearly from
// `tempo` to `tempo * to` over `length` beats.
double sectionSeconds(double beats, double length, double tempo, double to) {
    if (std::abs(to - 1.0) < 1e-9) {
        return beats * 60.0 / tempo;
    }
    const double slope = (to - 1.0) / length;
    return 60.0 / (tempo * slope) * std::log(1.0 + slope * beats);
}

// Moves an off-beat eighth (and the sixteenths around it) to where the swing puts it.
double swung(double beats, double swing) {
    const double whole = std::floor(beats);
    const double part = beats - whole;
    const double moved = part < 0.5 ? part / 0.5 * swing : swing + (part - 0.5) / 0.5 * (1.0 - swing);
    return whole + moved;
}

} // namespace

std::vector<int32_t> instrumentChannels(const Score& score) {
    std::vector<int32_t> channels;
    int32_t next = 0;
    for (const Instrument& inst : score.instruments) {
        if (inst.drums) {
            channels.push_back(9);
        } else {
            if (next == 9) ++next;
            channels.push_back(std::min(next++, 15));
        }
    }
    return channels;
}

Sequence sequenceScore(const Score& score) {
    Sequence out;
    const std::vector<int32_t> channels = instrumentChannels(score);
    // Each instrument draws from its own generator: editing one part leaves the others' feel alone.
    std::vector<Looseness> loose;
    for (size_t i = 0; i < score.instruments.size(); ++i) {
        loose.emplace_back(score.seed * 7919u + static_cast<uint32_t>(i) * 104729u);
    }
    int32_t totalBars = 0;
    for (const std::string& name : score.form) totalBars += score.sections.at(name).bars;
    const int32_t fadeBar = score.fadeBars > 0 ? totalBars - score.fadeBars : -1;

    struct Played {
        double on, off;
        int32_t channel, key, velocity;
    };
    std::vector<Played> notes;
    const double lead = 0.05; // room before the first note for an early humanised one
    double start = lead;
    int32_t bar = 0;
    for (const std::string& name : score.form) {
        const Section& section = score.sections.at(name);
        const double length = static_cast<double>(section.bars) * score.beatsPerBar;
        auto at = [&](double beats) {
            return start + sectionSeconds(swung(beats, score.swing), length, score.tempo, section.tempoTo);
        };
        if (fadeBar >= bar && fadeBar < bar + section.bars) {
            out.fadeFromSeconds = at(static_cast<double>(fadeBar - bar) * score.beatsPerBar);
        }
        for (const PatternUse& use : section.patterns) {
            const Pattern& pattern = score.patterns.at(use.pattern);
            size_t index = 0;
            while (score.instruments[index].name != pattern.instrument) ++index;
            const Instrument& inst = score.instruments[index];
            const double beatsPerStep = static_cast<double>(score.beatsPerBar) / pattern.stepsPerBar;
            const int32_t patternSteps = pattern.bars * pattern.stepsPerBar;
            const int32_t sectionSteps = section.bars * pattern.stepsPerBar;
            // Drums sit tighter than the players around them.
            const double jitter = score.timingJitter * (inst.drums ? 0.5 : 1.0);
            for (int32_t from = 0; from < sectionSteps; from += patternSteps) {
                for (const PatternNote& note : pattern.notes) {
                    const int32_t onStep = from + note.step;
                    if (onStep >= sectionSteps) continue;
                    const int32_t offStep = std::min(onStep + note.length, sectionSteps + (inst.drums ? 1 : 0));
                    const double onBeats = onStep * beatsPerStep;
                    const double place = onBeats / length;
                    const double dynamics = section.dynamicsFrom + (section.dynamicsTo - section.dynamicsFrom) * place;
                    Looseness& r = loose[index];
                    const double shift = r.next() * jitter;
                    const int32_t velocity = static_cast<int32_t>(
                        std::lround(note.velocity * dynamics / 100.0 + r.next() * score.velocityJitter));
                    const int32_t key = inst.drums ? note.key : note.key + use.transpose;
                    if (key < 0 || key > 127) continue;
                    double on = at(onBeats) + shift;
                    double off = inst.drums ? on + 0.1 : at(offStep * beatsPerStep) + shift - 0.004;
                    on = std::max(on, 0.0);
                    off = std::max(off, on + 0.02);
                    notes.push_back({on, off, channels[index], key, std::clamp(velocity, 1, 127)});
                }
            }
        }
        start = at(length);
        bar += section.bars;
    }
    out.endSeconds = start;
    // A repeated key must not be silenced by the loose end of the note before it.
    std::stable_sort(notes.begin(), notes.end(), [](const Played& a, const Played& b) {
        if (a.channel != b.channel) return a.channel < b.channel;
        if (a.key != b.key) return a.key < b.key;
        return a.on < b.on;
    });
    for (size_t i = 0; i + 1 < notes.size(); ++i) {
        Played& a = notes[i];
        const Played& b = notes[i + 1];
        if (a.channel == b.channel && a.key == b.key && a.off > b.on - 0.002) {
            a.off = std::max(a.on + 0.005, b.on - 0.002);
        }
    }
    for (const Played& n : notes) {
        out.events.push_back({n.on, MidiEvent::NoteOn, n.channel, n.key, n.velocity});
        out.events.push_back({n.off, MidiEvent::NoteOff, n.channel, n.key, 0});
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
        return a.kind < b.kind;
    });
    return out;
}
