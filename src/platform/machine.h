// Machine services of the 32-bit DOS host: memory, exit, ports, interrupts, real-mode calls,
// conventional memory and the date.
#pragma once
#include <cstddef>
#include <cstdint>

// The platform's start: the game's main routine calls it first, with the command line.
void platformStartup(int argc, char** argv);

// Free memory in bytes, for display only.
uint64_t freeMemoryBytes();
// Ends the program with this exit code (static clean-up runs). Under the headless backend it
// throws ProgramExit (platform/headless/headless.h) for the test to catch instead.
[[noreturn]] void exitProgram(int32_t code);

uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);
void disableInterrupts();
void enableInterrupts();

using InterruptHandler = void (*)();
InterruptHandler getInterruptVector(int32_t vector);
void setInterruptVector(int32_t vector, InterruptHandler handler);
void lockMemory(const void* address, size_t length);
void unlockMemory(const void* address, size_t length);

// Register block of a real-mode interrupt call.
struct RealModeRegisters {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0;
    uint16_t ds = 0, es = 0, flags = 0;
};
void realModeInterrupt(int32_t vector, RealModeRegisters& registers);

// The transfer area in conventional memory and its real-mode address.
uint16_t transferSegment();
uint16_t transferOffset();
size_t transferSize();
void copyToTransfer(size_t offset, const void* data, size_t length);
void copyFromTransfer(size_t offset, void* data, size_t length);

// Copies 32-bit words to conventional memory at a linear address (the VGA window is 0xA0000).
void copyToLinear(uint32_t address, const uint32_t* words, size_t count);

struct Date {
    int32_t month = 1; // 1-12
    int32_t day = 1;   // 1-31
    int32_t year = 1970;
};
Date today();
