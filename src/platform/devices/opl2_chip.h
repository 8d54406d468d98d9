// The OPL2 FM chip behind ports 0x388 (index, status) and 0x389 (data), on an emulator core.
// The game thread writes ports; the audio thread renders. Writes reach the core in order.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include "platform/devices/opl_core_choice.h"

class Copl;

// One access to the chip's ports, as a journal keeps it.
struct OplPortAccess {
    enum Kind : uint8_t { Index, Data, Status } kind = Index;
    uint8_t value = 0;
    bool operator==(const OplPortAccess&) const = default;
};

class Opl2Chip {
public:
    explicit Opl2Chip(OplCore core = OplCore::Own);
    ~Opl2Chip();
    Opl2Chip(const Opl2Chip&) = delete;
    Opl2Chip& operator=(const Opl2Chip&) = delete;

    // Game thread: a write to 0x388 selects the register, one to 0x389 writes it.
    void writePort(uint16_t port, uint8_t value);
    // Game thread: the status port (timers idle, as an OPL2 reads).
    uint8_t readPort(uint16_t port);
    // Game thread: last value written to a register.
    uint8_t reg(uint8_t index) const;
    // Game thread: keeps every port access in `journal` from now on (nullptr stops it).
    void setJournal(std::vector<OplPortAccess>* journal) { journal_ = journal; }

    // Any thread: the core that renders from the next buffer on. The registers carry over into
    // it; the sound that was dying away in the old core is cut off.
    void setCore(OplCore core);
    // Any thread: the core that plays, or will from the next buffer on.
    OplCore core() const;

    // With nothing rendering: back to the state at power-on (every register 0).
    void powerCycle();
    // Audio thread: (re)creates the core at this output rate and loads the registers into it.
    void open(int32_t sampleRate);
    // Audio thread: applies the pending writes, then adds frames of mono output to out. A chip
    // left at rest (every channel keyed off, a whole buffer within the ripple of a silent chip,
    // no register changed since) is not run again until a write changes one: it adds nothing.
    void render(int32_t* out, size_t frames);
    int32_t sampleRate() const { return rate_; }
    // Audio thread: true while the core sits at rest and is not being run.
    bool resting() const { return resting_; }

private:
    void applyToCore(uint8_t index, uint8_t value);
    void reloadCore();
    void makeCore();

    // Game side.
    uint8_t index_ = 0;
    std::vector<OplPortAccess>* journal_ = nullptr;
    std::array<uint8_t, 256> registers_{};
    // Hand-over: in order, bounded; when full the audio side reloads the whole register file.
    mutable std::mutex lock_;
    std::vector<uint16_t> pending_;
    bool overflowed_ = false;
    std::array<uint8_t, 256> snapshot_{};
    OplCore wanted_;
    // Audio side.
    OplCore kind_;
    std::unique_ptr<Copl> core_;
    int32_t rate_ = 0;
    std::vector<uint16_t> applying_;
    std::vector<int16_t> scratch_;
    std::array<uint8_t, 256> coreRegisters_{};
    bool resting_ = false;
};
