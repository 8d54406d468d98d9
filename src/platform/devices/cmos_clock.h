// The CMOS real-time clock behind ports 0x70 (index, bit 7 masks NMI) and 0x71 (data).
#pragma once
#include <cstdint>

// Raw register value (0-127) as the tick source reads it.
uint8_t cmosRegister(uint8_t index);
// Periodic interrupts per second from the rate register, 0 when periodic interrupts are off.
int32_t cmosPeriodicRate();
// Puts the registers back to their power-on values.
void resetCmos();

// Port handlers the port map installs for 0x70-0x71.
uint8_t cmosReadPort(uint16_t port);
void cmosWritePort(uint16_t port, uint8_t value);
// Raises the periodic-interrupt flags in status register C (the tick source does this).
void cmosFlagPeriodicInterrupt();
