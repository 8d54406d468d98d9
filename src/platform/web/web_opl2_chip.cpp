// The OPL2 device of the browser build, on the project's own core: the desktop's emulator core
// is a native library that does not compile to WebAssembly. The page runs on one thread, so
// writes reach the core at once and render only synthesizes.
#include "platform/devices/opl2_chip.h"

#include "platform/devices/opl2_core.h"

// The core the chip object holds in this build.
class Copl {
public:
    explicit Copl(int32_t rate) : core(rate) {}
    Opl2Core core;
};

// The page has the own core alone, whatever core is asked for.
Opl2Chip::Opl2Chip(OplCore) : wanted_(OplCore::Own), kind_(OplCore::Own) {}

Opl2Chip::~Opl2Chip() = default;

void Opl2Chip::setCore(OplCore) {}

OplCore Opl2Chip::core() const { return kind_; }

void Opl2Chip::writePort(uint16_t port, uint8_t value) {
    if (journal_ && (port == 0x388 || port == 0x389)) {
        journal_->push_back({port == 0x388 ? OplPortAccess::Index : OplPortAccess::Data, value});
    }
    if (port == 0x388) {
        index_ = value;
        return;
    }
    if (port != 0x389) return;
    registers_[index_] = value;
    applyToCore(index_, value);
}

uint8_t Opl2Chip::readPort(uint16_t port) {
    if (port != 0x388) return 0xFF;
    if (journal_) journal_->push_back({OplPortAccess::Status, 0x06});
    // Bits 1 and 2 read set on an OPL2; no timer has expired.
    return 0x06;
}

uint8_t Opl2Chip::reg(uint8_t index) const { return registers_[index]; }

void Opl2Chip::open(int32_t sampleRate) {
    rate_ = sampleRate;
    core_ = std::make_unique<Copl>(sampleRate);
    reloadCore();
}

void Opl2Chip::powerCycle() {
    index_ = 0;
    registers_.fill(0);
    coreRegisters_.fill(0);
    if (core_) core_->core.reset();
}

void Opl2Chip::reloadCore() {
    // Register 1 first, so that the waveform registers after it see the enable bit.
    applyToCore(0x01, coreRegisters_[0x01]);
    for (int32_t index = 0x02; index <= 0xF5; ++index) {
        applyToCore(static_cast<uint8_t>(index), coreRegisters_[index]);
    }
}

void Opl2Chip::applyToCore(uint8_t index, uint8_t value) {
    coreRegisters_[index] = value;
    if (core_) core_->core.write(index, value);
}

void Opl2Chip::render(int32_t* out, size_t frames) {
    if (!core_ || frames == 0) return;
    if (scratch_.size() < frames) scratch_.resize(frames);
    core_->core.generate(scratch_.data(), frames);
    for (size_t i = 0; i < frames; ++i) out[i] += scratch_[i];
}
