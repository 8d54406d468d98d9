#include "platform/devices/opl2_chip.h"

#include <algorithm>

#include <adplug/emuopl.h>
#include <adplug/nemuopl.h>

#include "platform/devices/opl2_core.h"

namespace {

// The project's own core behind the interface the library's cores share.
class OwnOpl : public Copl {
public:
    explicit OwnOpl(int32_t rate) : core_(rate) {}
    void write(int index, int value) override { core_.write(static_cast<uint8_t>(index), static_cast<uint8_t>(value)); }
    void init() override { core_.reset(); }
    void update(short* buffer, int frames) override { core_.generate(buffer, static_cast<size_t>(frames)); }

private:
    Opl2Core core_;
};

constexpr size_t pendingLimit = 1 << 15;
constexpr uint8_t waveformEnable = 0x20;
// A flat stretch this long (about 5 ms at the usual rates) means the chip has gone quiet; a
// shorter buffer may fall inside one slow cycle of a sound that is still dying away.
constexpr size_t restMinimumFrames = 256;
// A chip whose every envelope is at rest still ripples by a few steps: the emulated operators
// round their silent halves down to -1. Twenty steps in 32768 (about -64 dB) is that ripple.
constexpr int32_t restRipple = 20;

bool isWaveformRegister(uint8_t index) { return index >= 0xE0 && index <= 0xF5; }

// Whether any melodic channel or, in rhythm mode, any drum is keyed on.
bool anyKeyOn(const std::array<uint8_t, 256>& registers) {
    for (int32_t channel = 0; channel < 9; ++channel) {
        if ((registers[0xB0 + channel] & 0x20) != 0) return true;
    }
    const uint8_t rhythm = registers[0xBD];
    return (rhythm & 0x20) != 0 && (rhythm & 0x1F) != 0;
}

} // namespace

Opl2Chip::Opl2Chip(OplCore core) : wanted_(core), kind_(core) {
    pending_.reserve(pendingLimit);
    applying_.reserve(pendingLimit);
}

Opl2Chip::~Opl2Chip() = default;

void Opl2Chip::writePort(uint16_t port, uint8_t value) {
    if (journal_ && (port == 0x388 || port == 0x389)) {
        journal_->push_back({port == 0x388 ? OplPortAccess::Index : OplPortAccess::Data, value});
    }
    if (port == 0x388) {
        index_ = value;
        return;
    }
    if (port != 0x389) {
        return;
    }
    registers_[index_] = value;
    std::lock_guard guard(lock_);
    if (pending_.size() < pendingLimit) {
        pending_.push_back(static_cast<uint16_t>(index_ << 8 | value));
    } else {
        // Nobody is rendering (or the audio thread stalled): the register file is the truth.
        overflowed_ = true;
        pending_.clear();
        snapshot_ = registers_;
    }
    if (overflowed_) {
        snapshot_[index_] = value;
    }
}

uint8_t Opl2Chip::readPort(uint16_t port) {
    if (port != 0x388) {
        return 0xFF;
    }
    if (journal_) {
        journal_->push_back({OplPortAccess::Status, 0x06});
    }
    // Bits 1 and 2 read set on an OPL2; no timer has expired.
    return 0x06;
}

uint8_t Opl2Chip::reg(uint8_t index) const { return registers_[index]; }

void Opl2Chip::setCore(OplCore core) {
    std::lock_guard guard(lock_);
    wanted_ = core;
}

OplCore Opl2Chip::core() const {
    std::lock_guard guard(lock_);
    return wanted_;
}

void Opl2Chip::open(int32_t sampleRate) {
    rate_ = sampleRate;
    scratch_.assign(16384, 0);
    {
        std::lock_guard guard(lock_);
        kind_ = wanted_;
    }
    makeCore();
}

void Opl2Chip::makeCore() {
    switch (kind_) {
    case OplCore::Own: core_ = std::make_unique<OwnOpl>(rate_); break;
    case OplCore::Nuked: core_ = std::make_unique<CNemuopl>(rate_); break;
    case OplCore::Mame: core_ = std::make_unique<CEmuopl>(rate_, true, false); break;
    }
    core_->init();
    resting_ = false;
    reloadCore();
}

void Opl2Chip::powerCycle() {
    {
        std::lock_guard guard(lock_);
        pending_.clear();
        overflowed_ = false;
    }
    index_ = 0;
    registers_.fill(0);
    coreRegisters_.fill(0);
    resting_ = false;
    if (core_) {
        core_->init();
    }
}

void Opl2Chip::reloadCore() {
    // Register 1 first, so that the waveform registers after it see the enable bit.
    applyToCore(0x01, coreRegisters_[0x01]);
    for (int32_t index = 0x02; index <= 0xF5; ++index) {
        applyToCore(static_cast<uint8_t>(index), coreRegisters_[index]);
    }
}

void Opl2Chip::applyToCore(uint8_t index, uint8_t value) {
    const bool enableChanged = index == 0x01 && ((coreRegisters_[0x01] ^ value) & waveformEnable) != 0;
    coreRegisters_[index] = value;
    if (!core_) {
        return;
    }
    // The OPL3 model knows no enable bit: with it clear an OPL2 plays every operator as a sine,
    // whatever its waveform register holds, so the core is given 0 until the bit is set.
    const bool enabled = (coreRegisters_[0x01] & waveformEnable) != 0;
    if (isWaveformRegister(index)) {
        core_->write(index, enabled ? value : 0);
        return;
    }
    core_->write(index, value);
    if (enableChanged) {
        for (int32_t wave = 0xE0; wave <= 0xF5; ++wave) {
            core_->write(wave, enabled ? coreRegisters_[wave] : 0);
        }
    }
}

void Opl2Chip::render(int32_t* out, size_t frames) {
    bool reload = false;
    bool switchCore = false;
    {
        std::lock_guard guard(lock_);
        applying_.swap(pending_);
        if (overflowed_) {
            reload = true;
            overflowed_ = false;
            coreRegisters_ = snapshot_;
        }
        switchCore = wanted_ != kind_;
        kind_ = wanted_;
    }
    // A new core starts from the registers as they stood before this buffer's writes, which
    // then reach it in order like any others.
    if (switchCore && core_) {
        makeCore();
        reload = false;
    }
    // A write that changes a register wakes the core where it stopped: its state is that of the
    // last sample it made, so the output goes on from the level it rested at, without a step.
    // Writing a register the value it holds changes nothing the chip does (key-ons are edges),
    // so the menus, which rewrite the drum register every frame, leave a resting chip at rest.
    bool changed = reload;
    if (reload) {
        reloadCore();
    }
    for (uint16_t write : applying_) {
        const uint8_t index = static_cast<uint8_t>(write >> 8);
        const uint8_t value = static_cast<uint8_t>(write & 0xFF);
        changed = changed || coreRegisters_[index] != value;
        applyToCore(index, value);
    }
    applying_.clear();
    if (changed) {
        resting_ = false;
    }
    if (!core_ || frames == 0) {
        return;
    }
    if (resting_) {
        return;
    }
    // The OPL3 model writes stereo pairs; in OPL2 mode both halves are the same.
    const size_t perFrame = kind_ == OplCore::Nuked ? 2 : 1;
    if (scratch_.size() < frames * perFrame) {
        scratch_.resize(frames * perFrame);
    }
    core_->update(scratch_.data(), static_cast<int>(frames));
    int32_t lowest = 0;
    int32_t highest = 0;
    for (size_t i = 0; i < frames; ++i) {
        const int32_t sample = scratch_[i * perFrame];
        out[i] += sample;
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    // Keyed off and within the ripple for a whole buffer: the envelopes have come to rest.
    if (highest - lowest <= restRipple && frames >= restMinimumFrames && !anyKeyOn(coreRegisters_)) {
        resting_ = true;
    }
}
