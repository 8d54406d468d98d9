// Machine services of the 32-bit DOS host: memory, exit, ports, interrupts, real-mode calls,
// conventional memory and the date.
#pragma once
#include <cstddef>
#include <cstdint>

struct LaunchOptions;

// The platform's start: the game's main routine calls it first. The host's services and the
// files are ready after it (the browser has read its stored run folder in); nothing is shown yet.
void platformStartup();
// Opens the machine as the options say: the window (or the page's canvas), the sound devices and
// the CD drive. Called once, after platformStartup.
void platformOpen(const LaunchOptions& options);

// Free memory in bytes, for display only.
uint64_t freeMemoryBytes();
// The processor time the program has used so far, in seconds (all its threads); where the host
// keeps no such count (a browser's page), the time it has run.
double processorSeconds();
// Ends the program with this exit code (static clean-up runs). Under the headless backend it
// throws ProgramExit (platform/headless/headless.h) for the test to catch instead.
[[noreturn]] void exitProgram(int32_t code);

// A byte from or to an I/O port; ports no device answers read 0xFF.
uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);
// The interrupt flag: while it is clear no clock tick reaches its handler.
void disableInterrupts();
void enableInterrupts();

// Hands the clock's handler every tick that has fallen due by now. On the PC the interrupt comes
// by itself; here ticks come when the program touches the clock's machinery (the interrupt flag,
// the vector, the clock's rate), and a clock read through this first counts every tick the PC
// would have counted.
void deliverDueTicks();

using InterruptHandler = void (*)();
// The protected-mode handler of a vector (0-255); vector 0x70 is the clock's.
InterruptHandler getInterruptVector(int32_t vector);
void setInterruptVector(int32_t vector, InterruptHandler handler);
// Keeps memory an interrupt handler touches from being paged out.
void lockMemory(const void* address, size_t length);
void unlockMemory(const void* address, size_t length);

// Register block of a real-mode interrupt call.
struct RealModeRegisters {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0;
    uint16_t ds = 0, es = 0, flags = 0;
};
// Calls a real-mode interrupt; an interrupt no service answers leaves the registers as they are.
void realModeInterrupt(int32_t vector, RealModeRegisters& registers);

// The transfer area in conventional memory and its real-mode address.
uint16_t transferSegment();
uint16_t transferOffset();
size_t transferSize();
// Copies into or out of the transfer area at an offset; bytes beyond its end are left out.
void copyToTransfer(size_t offset, const void* data, size_t length);
void copyFromTransfer(size_t offset, void* data, size_t length);

// Copies 32-bit words to conventional memory at a linear address (the VGA window is 0xA0000,
// the visible page in the 320x200 mode); addresses with nothing behind them are skipped.
void copyToLinear(uint32_t address, const uint32_t* words, size_t count);

struct Date {
    int32_t month = 1; // 1-12
    int32_t day = 1;   // 1-31
    int32_t year = 1970;
};
// Today by the host's local clock.
Date today();
