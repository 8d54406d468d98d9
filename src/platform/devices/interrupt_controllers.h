// The two 8259 interrupt controllers: master at 0x20/0x21, slave at 0xA0/0xA1. They keep
// their masks and count end-of-interrupt commands; that is all the game asks of them.
#pragma once
#include <cstdint>

uint8_t picReadPort(uint16_t port);
void picWritePort(uint16_t port, uint8_t value);
// Mask register of the master (0) or slave (1) controller.
uint8_t picMask(int32_t controller);
// End-of-interrupt commands received by the master (0) or slave (1) controller.
uint64_t picEndOfInterruptCount(int32_t controller);
