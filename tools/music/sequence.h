// Turns a score into timed MIDI events, with the swing and a seeded, human looseness.
#pragma once
#include <cstdint>
#include <vector>
#include "music/score.h"

struct MidiEvent {
    double seconds = 0.0;
    enum Kind : int32_t { NoteOff = 0, NoteOn = 1 } kind = NoteOn; // offs sort before ons
    int32_t channel = 0;
    int32_t key = 60;
    int32_t velocity = 0;
};

struct Sequence {
    std::vector<MidiEvent> events; // sorted by time, then offs before ons
    double endSeconds = 0.0;       // where the last bar ends
    double fadeFromSeconds = -1.0; // where the closing fade starts; negative for none
};

// The MIDI channel each instrument plays on, in the score's order (drums on channel 10, index 9).
std::vector<int32_t> instrumentChannels(const Score& score);
// Every note of the form, in time order.
Sequence sequenceScore(const Score& score);
