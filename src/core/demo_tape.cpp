// The demo tape's readings and how they are encoded: each reading is one unsigned LEB128 number
// whose two low bits say what it is: 0 a clock reading (the rest: the change in ticks since the
// previous one, zigzag-signed), 1 a look at the focus (the next bit: lost), 2 a poll of the
// controls (followed by two more numbers: the held and the released slots, bit s - 1 for slot s).
#include "core/demo_tape.h"

#include <utility>
#include "platform/input.h"

namespace {

enum Kind : uint64_t { ClockReading = 0, FocusReading = 1, PollReading = 2 };

void putNumber(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// The number at `at`, or false when the bytes end inside it or it does not fit 64 bits.
bool getNumber(const uint8_t* data, size_t length, size_t& at, uint64_t& value) {
    value = 0;
    for (int32_t shift = 0; shift < 64; shift += 7) {
        if (at >= length) return false;
        const uint8_t byte = data[at++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return shift < 63 || byte <= 1;
    }
    return false;
}

uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Playing: the next reading when it is of this kind; otherwise the tape is off its path.
bool nextReading(DemoTape& tape, Kind kind, uint64_t& payload) {
    if (tape.offPath) return false;
    size_t at = tape.at;
    uint64_t value = 0;
    if (!getNumber(tape.readings.data(), tape.readings.size(), at, value) || (value & 3) != kind) {
        tape.offPath = true;
        return false;
    }
    tape.at = at;
    payload = value >> 2;
    return true;
}

uint32_t slotBits(const std::array<int32_t, actionSlotCount>& row) {
    uint32_t bits = 0;
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        if (row[static_cast<size_t>(i)] == -1) bits |= 1u << i;
    }
    return bits;
}

} // namespace

void startRecording(DemoTape& tape, int64_t startTicks) {
    tape = DemoTape{};
    tape.mode = TapeMode::Recording;
    tape.lastTicks = startTicks;
}

void startPlaying(DemoTape& tape, std::vector<uint8_t> readings, int64_t startTicks, bool paced) {
    tape = DemoTape{};
    tape.mode = TapeMode::Playing;
    tape.readings = std::move(readings);
    tape.lastTicks = startTicks;
    tape.paced = paced;
}

void stopTape(DemoTape& tape) { tape.mode = TapeMode::Off; }

double tapeClockSeconds(DemoTape& tape, const FrameTimer& timer) {
    const double live = clockSeconds(timer);
    if (tape.mode == TapeMode::Off) return live;
    if (tape.mode == TapeMode::Recording) {
        // Clock readings are whole ticks over 1024: exact in a double, and so in the tape.
        const auto ticks = static_cast<int64_t>(live * 1024.0);
        putNumber(tape.readings, zigzag(ticks - tape.lastTicks) << 2 | ClockReading);
        tape.lastTicks = ticks;
        return live;
    }
    uint64_t payload = 0;
    if (nextReading(tape, ClockReading, payload)) tape.lastTicks += unzigzag(payload);
    const double taped = static_cast<double>(tape.lastTicks) / 1024.0;
    if (!tape.paced || tape.offPath) return taped;
    if (!tape.leadSet) {
        tape.lead = live - taped;
        tape.leadSet = true;
    }
    // At the recorded pace: the reading is handed out once as much time has gone by as had then.
    while (clockSeconds(timer) < taped + tape.lead) sleepMs(1);
    return taped;
}

bool tapeFocusLost(DemoTape& tape) {
    if (tape.mode == TapeMode::Playing) {
        uint64_t payload = 0;
        return nextReading(tape, FocusReading, payload) && (payload & 1) != 0;
    }
    const bool lost = focusLost();
    if (tape.mode == TapeMode::Recording) putNumber(tape.readings, (lost ? 1u : 0u) << 2 | FocusReading);
    return lost;
}

void recordPoll(DemoTape& tape, const KeyState& keys) {
    putNumber(tape.readings, PollReading);
    const uint32_t held = slotBits(keys.down);
    const uint32_t wasHeld = slotBits(keys.wasDown);
    putNumber(tape.readings, held);
    putNumber(tape.readings, wasHeld & ~held);
    ++tape.frames;
}

bool playPoll(DemoTape& tape, KeyState& keys) {
    uint64_t payload = 0;
    if (!nextReading(tape, PollReading, payload)) return false;
    uint64_t held = 0;
    uint64_t released = 0;
    size_t at = tape.at;
    const uint8_t* data = tape.readings.data();
    const size_t length = tape.readings.size();
    const uint32_t before = slotBits(keys.down);
    // The released slots follow from the rows; a tape that says otherwise was not made by a drive.
    const uint64_t allSlots = (1u << actionSlotCount) - 1;
    if (payload != 0 || !getNumber(data, length, at, held) || !getNumber(data, length, at, released) ||
        (held & ~allSlots) != 0 || released != (before & ~held)) {
        tape.offPath = true;
        return false;
    }
    tape.at = at;
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        keys.wasDown[slot] = keys.down[slot];
        keys.down[slot] = (held >> i & 1u) != 0 ? -1 : 0;
    }
    ++tape.frames;
    return true;
}

void holdPlayback(DemoTape& tape, double seconds) { tape.lead += seconds; }

bool tapeFinished(const DemoTape& tape) { return !tape.offPath && tape.at == tape.readings.size(); }

TapeCheck checkReadings(const uint8_t* data, size_t length, uint32_t heldBefore) {
    TapeCheck check;
    uint64_t wasHeld = heldBefore;
    size_t at = 0;
    while (at < length) {
        uint64_t value = 0;
        if (!getNumber(data, length, at, value)) {
            check.cutShort = at >= length;
            return check;
        }
        const uint64_t kind = value & 3;
        if (kind == 3 || (kind == FocusReading && value >> 3 != 0) || (kind == PollReading && value >> 2 != 0))
            return check;
        if (kind != PollReading) continue;
        uint64_t held = 0;
        uint64_t released = 0;
        if (!getNumber(data, length, at, held) || !getNumber(data, length, at, released)) {
            check.cutShort = at >= length;
            return check;
        }
        // As playPoll has it: the released slots are those held before and not now.
        if (held >> actionSlotCount != 0 || released != (wasHeld & ~held)) return check;
        wasHeld = held;
        ++check.polls;
    }
    check.whole = true;
    return check;
}
