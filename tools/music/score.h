// A piece of music as its score file writes it: instruments, bar patterns, sections and a form.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A mistake in a score, with the file and line it was found on.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Instrument {
    std::string name;
    bool drums = false;
    int32_t program = 0; // General MIDI program 1-128 (or the drum kit 1-128)
    int32_t pan = 0;     // -100 left .. 100 right
    int32_t volume = 100;
    int32_t reverb = 30; // send, 0-127
    int32_t chorus = 0;
};

// One sounding note of a pattern, in steps from the pattern's start.
struct PatternNote {
    int32_t step = 0;
    int32_t length = 1;
    int32_t key = 60;      // MIDI key
    int32_t velocity = 90; // before the section's dynamics
};

struct Pattern {
    std::string name;
    std::string instrument;
    int32_t stepsPerBar = 16;
    int32_t bars = 1;
    std::vector<PatternNote> notes;
};

// A pattern as a section uses it, transposed by some semitones.
struct PatternUse {
    std::string pattern;
    int32_t transpose = 0;
};

struct Section {
    std::string name;
    int32_t bars = 4;
    double dynamicsFrom = 100.0; // percent of the written velocities at the section's start
    double dynamicsTo = 100.0;   // ... and at its end
    double tempoTo = 1.0;        // tempo at the end as a fraction of the piece's (1 = steady)
    std::vector<PatternUse> patterns;
};

struct Score {
    std::string title;
    std::string role;
    std::string key;
    double tempo = 120.0; // beats a minute
    int32_t beatsPerBar = 4;
    double swing = 0.5;          // where the off-beat eighth falls within the beat (0.5 straight)
    uint32_t seed = 1;           // humanisation
    double timingJitter = 0.008; // seconds, at most either way
    int32_t velocityJitter = 8;
    double tail = 3.0;    // seconds rendered after the last bar
    int32_t fadeBars = 0; // bars at the end that fade to silence
    std::vector<Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
};

// Reads a score from its text; `origin` names it in error messages.
Score parseScore(const std::string& text, const std::string& origin);
// Reads a score file.
Score loadScore(const std::string& path);
// The MIDI key of a note name such as "C4", "F#3" or "Bb2" (C4 = 60); -1 when it is none.
int32_t noteKey(const std::string& name);
// The keys of a chord symbol such as "Am7" with its root in the given octave; empty when unknown.
std::vector<int32_t> chordKeys(const std::string& symbol, int32_t octave);
// The General MIDI key of a drum name ("kick", "snare", "hat", ...); -1 when unknown.
int32_t drumKey(const std::string& name);
