// Interrupt vectors, the interrupt flag, the periodic clock tick and real-mode services.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/machine.h"

// Delivers every tick that fell due up to this time to the handler on vector 0x70 while the
// clock's periodic interrupt is on and interrupts are enabled. Safe to call from any thread.
void serviceTicks(int64_t nowNanos);
// Ticks handed to the vector 0x70 handler so far (for tests and diagnostics).
uint64_t ticksDelivered();
// Forgets the tick phase so the next serviceTicks starts counting afresh from its time.
void rebaseTicks();
// Whether the interrupt flag is set (no disableInterrupts without its enableInterrupts).
bool interruptsEnabled();

using RealModeService = void (*)(RealModeRegisters& registers);
// Answers realModeInterrupt(vector, ...); nullptr removes the service.
void registerRealModeService(int32_t vector, RealModeService service);

// Pointer into emulated conventional memory (the transfer area), nullptr when the range is
// not wholly inside it.
uint8_t* conventionalMemory(uint16_t segment, uint16_t offset, size_t length);
