// The PC speaker: interval timer channel 2 (ports 0x42, 0x43) gated by port 0x61, heard as a
// band-limited square wave of 1193182 / divisor Hz that fades in and out instead of clicking.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

class SpeakerTone {
public:
    // Game thread: timer control word (0x43), channel 2 count (0x42), gate and data bits (0x61).
    void writePort(uint16_t port, uint8_t value);
    uint8_t readPort(uint16_t port);
    // Game thread: the count now loaded into channel 2 (0 stands for 65536).
    uint32_t divisor() const;
    // Game thread: both the gate and the speaker data bit are set.
    bool sounding() const;

    // With nothing rendering: timer and gate back to their power-on state.
    void powerCycle();
    // Audio thread: adds frames of mono output at this rate to out.
    void render(int32_t* out, size_t frames, int32_t sampleRate);

    static constexpr double timerHz = 1193182.0;

private:
    void publish();

    // Game side: the timer's write sequence for channel 2.
    uint8_t accessMode_ = 3; // 1 low byte, 2 high byte, 3 low then high
    bool expectHigh_ = false;
    uint8_t lowByte_ = 0;
    uint32_t count_ = 0;
    uint8_t port61_ = 0;
    // Hand-over: count in the low 17 bits, bit 31 = sounding.
    std::atomic<uint32_t> shared_{0};
    // Audio side.
    double phase_ = 0.0; // 0..1 through one period
    double level_ = 0.0; // current loudness, ramped
};
