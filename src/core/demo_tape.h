// DemoTape: what a drive takes from outside itself, in the order it takes it: the key state at
// every poll of the controls (the pause menu's polls too), and between polls every clock reading
// and every look at the window's focus. While a demo records, each reading the game takes is
// also written to the tape; while one plays back, the readings come from the tape instead of the
// clock, the keyboard and the window, so the drive runs exactly as it ran.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "core/frame_timer.h"
#include "core/key_state.h"

enum class TapeMode : uint8_t { Off, Recording, Playing };

struct DemoTape {
    TapeMode mode = TapeMode::Off;
    std::vector<uint8_t> readings; // encoded as the demo file holds them
    size_t at = 0;                 // playing: where the next reading starts
    int64_t lastTicks = 0;         // the previous clock reading, in ticks of the 1024 Hz clock
    uint32_t frames = 0;           // polls recorded or played so far
    bool offPath = false;          // playing: the drive asked for a reading the recording did not take
    bool paced = true;             // playing: a reading waits until the live clock has reached it
    bool leadSet = false;          // playing, paced: the first reading has tied the tape to the live clock
    double lead = 0.0;             // playing, paced: live clock minus taped clock, in seconds
    // Playing: the player's own keys, which may end the playback or take a screenshot.
    std::array<int32_t, actionSlotCount> liveDown{};
    std::array<int32_t, actionSlotCount> liveWasDown{};
};

// Starts recording from a clock at startTicks: an empty tape.
void startRecording(DemoTape& tape, int64_t startTicks);
// Starts playing the readings of a demo whose clock started at startTicks.
void startPlaying(DemoTape& tape, std::vector<uint8_t> readings, int64_t startTicks, bool paced);
// Back to the live clock, keys and window; the readings stay for whoever wants them.
void stopTape(DemoTape& tape);

// The clock as the game reads it: live (and recorded while recording) or the taped reading.
double tapeClockSeconds(DemoTape& tape, const FrameTimer& timer);
// Whether the window lost the keyboard since the last look: live (and recorded) or taped.
bool tapeFocusLost(DemoTape& tape);
// Recording: writes the key state's rows as this poll left them.
void recordPoll(DemoTape& tape, const KeyState& keys);
// Playing: the next poll's rows into the key state; false (and the tape off its path) when the
// tape holds no poll here.
bool playPoll(DemoTape& tape, KeyState& keys);
// Playing: the live clock moved on by this much while the playback stood still.
void holdPlayback(DemoTape& tape, double seconds);
// Playing: every reading has been handed out.
bool tapeFinished(const DemoTape& tape);

// What one encoded stream of readings holds: its polls, or the reason it does not parse.
struct TapeCheck {
    bool whole = false;    // every reading parsed and the stream ends after the last
    uint32_t polls = 0;    // the polls read before the stream ended or broke
    bool cutShort = false; // the stream ends inside a reading
};
// heldBefore: the slots held when the stream began, which the first poll's released slots follow from.
TapeCheck checkReadings(const uint8_t* data, size_t length, uint32_t heldBefore);
