#include "platform/devices/opl2_chip.h"

#include <adplug/emuopl.h>
#include <adplug/nemuopl.h>

namespace {

constexpr size_t pendingLimit = 1 << 15;
constexpr uint8_t waveformEnable = 0x20;

bool isWaveformRegister(uint8_t index) { return index >= 0xE0 && index <= 0xF5; }

} // namespace

Opl2Chip::Opl2Chip(OplCore core) : kind_(core) {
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

void Opl2Chip::open(int32_t sampleRate) {
    rate_ = sampleRate;
    scratch_.assign(16384, 0);
    if (kind_ == OplCore::Nuked) {
        core_ = std::make_unique<CNemuopl>(sampleRate);
    } else {
        core_ = std::make_unique<CEmuopl>(sampleRate, true, false);
    }
    core_->init();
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
    {
        std::lock_guard guard(lock_);
        applying_.swap(pending_);
        if (overflowed_) {
            reload = true;
            overflowed_ = false;
            coreRegisters_ = snapshot_;
        }
    }
    if (reload) {
        reloadCore();
    }
    for (uint16_t write : applying_) {
        applyToCore(static_cast<uint8_t>(write >> 8), static_cast<uint8_t>(write & 0xFF));
    }
    applying_.clear();
    if (!core_ || frames == 0) {
        return;
    }
    // The OPL3 model writes stereo pairs; in OPL2 mode both halves are the same.
    const size_t perFrame = kind_ == OplCore::Nuked ? 2 : 1;
    if (scratch_.size() < frames * perFrame) {
        scratch_.resize(frames * perFrame);
    }
    core_->update(scratch_.data(), static_cast<int>(frames));
    for (size_t i = 0; i < frames; ++i) {
        out[i] += scratch_[i * perFrame];
    }
}
