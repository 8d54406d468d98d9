// Ports, the clock tick, vectors, real-mode services and the VGA window.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/devices/interrupt_controllers.h"
#include "platform/devices/interrupts.h"
#include "platform/devices/port_map.h"
#include "platform/devices/vga.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/machine.h"

namespace {

// Plays the part of a DOS program on the emulated PC: it programs the clock and interrupt
// controllers through ports, hooks a vector, calls real-mode services and writes to video memory.
// The tick tests install countingHandler, move virtual time and compare tickCount with 1024 ticks
// a second. Handler, counter and saved vector are globals because a plain function serves as the
// handler. An installed tick outlives headless::reset, so each test that installs it also
// uninstalls it.
int64_t tickCount = 0;

// The game's own handler, step by step: count, acknowledge the clock, end of interrupt.
void countingHandler() {
    ++tickCount;
    // 0x8C is register 0x0C with the top bit set, and reading it clears the clock's pending flags.
    // Selecting 0x0D afterwards leaves the index with that bit clear.
    outPort(0x70, 0x8C);
    inPort(0x71);
    outPort(0x70, 0x0D);
    inPort(0x71);
    // The clock's line is on the second controller, which reaches the processor through the first,
    // so both are told.
    outPort(0xA0, 0x20);
    outPort(0x20, 0x20);
}

// A single slot, filled on install and put back on uninstall. Installs must not nest: a second one
// would save countingHandler itself.
InterruptHandler savedHandler = nullptr;

void installTickTheGamesWay() {
    // No tick may arrive while rate, mask and vector are only partly set.
    disableInterrupts();
    outPort(0x70, 0x8A);
    uint8_t rate = inPort(0x71);
    outPort(0x70, 0x8A);
    // Keeps the upper four bits and sets the rate to 6, which gives 32768 >> (6 - 1) = 1024 ticks
    // a second.
    outPort(0x71, static_cast<uint8_t>((rate & 0xF0) | 6));
    outPort(0x70, 0x8B);
    uint8_t control = inPort(0x71);
    outPort(0x70, 0x8B);
    outPort(0x71, static_cast<uint8_t>(control | 0x40));
    outPort(0x70, 0x0D);
    inPort(0x71);
    // Clears bit 0 of the second controller's mask, the clock's line, and leaves the other lines
    // as they were.
    outPort(0xA1, static_cast<uint8_t>(inPort(0xA1) & 0xFE));
    savedHandler = getInterruptVector(0x70);
    lockMemory(reinterpret_cast<const void*>(&countingHandler), 55);
    setInterruptVector(0x70, countingHandler);
    enableInterrupts();
}

void uninstallTickTheGamesWay() {
    disableInterrupts();
    outPort(0x70, 0x8B);
    uint8_t control = inPort(0x71);
    outPort(0x70, 0x8B);
    // Turns off just the periodic bit, 0x40; the rate and the controller mask stay as installed.
    outPort(0x71, static_cast<uint8_t>(control & 0xBF));
    outPort(0x70, 0x0D);
    inPort(0x71);
    enableInterrupts();
    setInterruptVector(0x70, savedHandler);
    unlockMemory(reinterpret_cast<const void*>(&countingHandler), 55);
}

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        tickCount = 0;
    }
};

TEST_F(Machine, TickRuns1024TimesPerVirtualSecondWhileInstalled) {
    InterruptHandler before = getInterruptVector(0x70);
    installTickTheGamesWay();
    EXPECT_EQ(picMask(1) & 1, 0);
    headless::advanceSeconds(1.0);
    EXPECT_EQ(tickCount, 1024);
    headless::advanceSeconds(0.5);
    EXPECT_EQ(tickCount, 1536);
    sleepMs(10); // 10.24 ticks due: ten delivered, the fraction carried over
    EXPECT_EQ(tickCount, 1546);
    sleepMs(10);
    // The two sleeps together are worth 20.48 ticks, so again only ten are delivered: 1536 + 20 =
    // 1556.
    EXPECT_EQ(tickCount, 1556);
    // 1.52 s have passed, so this makes 4 s in all and the carried fractions add up to whole
    // ticks.
    headless::advanceSeconds(2.48);
    EXPECT_EQ(tickCount, 1024 * 4);
    uint64_t endOfInterrupts = picEndOfInterruptCount(0);
    // Worth 1.024 ticks: one more tick, and with it one end of interrupt on the first controller.
    // It is also the + 1 in the count below.
    headless::advanceSeconds(0.001);
    EXPECT_EQ(picEndOfInterruptCount(0), endOfInterrupts + 1);

    uninstallTickTheGamesWay();
    EXPECT_EQ(getInterruptVector(0x70), before);
    headless::advanceSeconds(3.0);
    EXPECT_EQ(tickCount, 1024 * 4 + 1);
    outPort(0x70, 0x0B);
    EXPECT_EQ(inPort(0x71) & 0x40, 0);
    outPort(0x70, 0x0A);
    EXPECT_EQ(inPort(0x71) & 0x0F, 6); // the rate stays as the game left it
}

TEST_F(Machine, NoTicksWhileInterruptsAreDisabledThenTheyCatchUp) {
    installTickTheGamesWay();
    disableInterrupts();
    headless::advanceSeconds(0.25);
    EXPECT_EQ(tickCount, 0);
    enableInterrupts();
    // Moves no time but gives the ticks held back a chance to run: 0.25 s at 1024 a second is 256.
    headless::advanceSeconds(0.0);
    EXPECT_EQ(tickCount, 256);
    uninstallTickTheGamesWay();
}

TEST_F(Machine, ClockStatusRegisterClearsOnRead) {
    installTickTheGamesWay();
    setInterruptVector(0x70, [] { ++tickCount; }); // a handler that does not acknowledge
    headless::advanceSeconds(0.01);
    outPort(0x70, 0x0C);
    EXPECT_EQ(inPort(0x71) & 0xC0, 0xC0);
    outPort(0x70, 0x0C);
    EXPECT_EQ(inPort(0x71), 0);
    // savedHandler still holds the vector from before the install, so this removes the lambda as
    // well.
    uninstallTickTheGamesWay();
}

TEST_F(Machine, PortsReachTheirDevicesAndUnclaimedPortsFloat) {
    std::vector<std::pair<uint16_t, uint8_t>> writes;
    registerPortDevice(
        0x388,
        0x389,
        [](uint16_t port) { return static_cast<uint8_t>(port & 0xFF); },
        [&writes](uint16_t port, uint8_t value) { writes.emplace_back(port, value); });
    outPort(0x388, 0x20);
    outPort(0x389, 0x01);
    EXPECT_EQ(inPort(0x388), 0x88);
    EXPECT_EQ(inPort(0x300), 0xFF);
    outPort(0x300, 1); // nobody there
    EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, uint8_t>>{{0x388, 0x20}, {0x389, 0x01}}));
    // The device writes to a local vector by reference, so it must be gone before the test
    // returns.
    unregisterPortDevice(0x388);
    EXPECT_EQ(inPort(0x388), 0xFF);
}

TEST_F(Machine, RealModeInterruptsGoToTheirServiceOrChangeNothing) {
    RealModeRegisters registers;
    registers.eax = 0x1500;
    registers.ebx = 0;
    // The game's CD drive answers int 2Fh in every program; take it away to see an empty vector.
    registerRealModeService(0x2F, nullptr);
    realModeInterrupt(0x2F, registers);
    EXPECT_EQ(registers.ebx, 0u); // no service: as if nothing answered

    registerRealModeService(0x2F, [](RealModeRegisters& r) {
        r.ebx = 1;
        uint8_t* memory = conventionalMemory(static_cast<uint16_t>(r.es), static_cast<uint16_t>(r.edi), 4);
        if (memory != nullptr) std::memcpy(memory, "CDRM", 4);
    });
    // ES:EDI points 16 bytes into the transfer area, the same offset that copyFromTransfer reads
    // below.
    registers.es = transferSegment();
    registers.edi = transferOffset() + 16;
    realModeInterrupt(0x2F, registers);
    EXPECT_EQ(registers.ebx, 1u);
    char answer[5] = {};
    copyFromTransfer(16, answer, 4);
    EXPECT_STREQ(answer, "CDRM");
    registerRealModeService(0x2F, nullptr);

    EXPECT_EQ(conventionalMemory(transferSegment(), transferOffset(), transferSize() + 1), nullptr);
    EXPECT_EQ(conventionalMemory(0, 0, 1), nullptr);
    char big[64];
    std::memset(big, 7, sizeof big);
    copyToTransfer(transferSize() - 8, big, sizeof big); // clipped to the area, no overrun
    copyFromTransfer(transferSize(), big, sizeof big);
}

// Copies row by row because pitch may exceed width; the padding is left out, so the result holds
// width * height bytes.
std::vector<uint8_t> pageBytes() {
    const Image& page = *screenImage();
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < page.height; ++y)
        bytes.insert(bytes.end(), page.pixels + y * page.pitch, page.pixels + y * page.pitch + page.width);
    return bytes;
}

TEST_F(Machine, VgaWindowIsThe320x200PageAndNothingBeyond) {
    setVgaMode320x200();
    std::vector<uint32_t> words(16000 + 64);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint32_t>(i * 0x01010101u);
    copyToLinear(0xA0000, words.data(), 16000);
    std::vector<uint8_t> page = pageBytes();
    ASSERT_EQ(page.size(), 64000u);
    EXPECT_EQ(std::memcmp(page.data(), words.data(), 64000), 0);
    EXPECT_EQ(headless::presentCount(), 1u);

    // Straddling either end of the window writes only the part inside it.
    std::vector<uint32_t> ones(32, 0x05050505);
    // Each copy is 128 bytes. This one starts 8 before the end and hits 63992 to 63999; the next
    // starts 8 before the window and lands on 0 to 119; the third misses it entirely.
    copyToLinear(0xA0000 + 64000 - 8, ones.data(), ones.size());
    copyToLinear(0xA0000 - 8, ones.data(), ones.size());
    copyToLinear(0xB0000, ones.data(), ones.size());
    page = pageBytes();
    EXPECT_EQ(page[63999], 5);
    EXPECT_EQ(page[63992], 5);
    EXPECT_EQ(page[63991], reinterpret_cast<const uint8_t*>(words.data())[63991]);
    EXPECT_EQ(page[0], 5);
    EXPECT_EQ(page[119], 5);
    EXPECT_EQ(page[120], reinterpret_cast<const uint8_t*>(words.data())[120]);
}

TEST_F(Machine, VgaWindowDoesNotReachOtherModes) {
    ASSERT_TRUE(setGraphicsMode(640, 480));
    std::vector<uint32_t> words(16000, 0x09090909);
    copyToLinear(0xA0000, words.data(), words.size());
    for (uint8_t pixel : pageBytes()) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(headless::presentCount(), 0u);
    EXPECT_FALSE(setGraphicsMode(0, 480));
}

TEST_F(Machine, ExitIsCatchableUnderTheHeadlessBackend) {
    try {
        exitProgram(3);
        FAIL() << "exitProgram returned";
    } catch (const headless::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 3);
    }
}

TEST(HostServices, FreeMemoryAndDateComeFromTheHostUnlessFixed) {
    // There is no fixture here, so the test resets for itself, and again below to drop the fixed
    // values.
    headless::reset();
    headless::setFreeMemoryBytes(1536);
    headless::setToday(2, 29, 1996);
    EXPECT_EQ(freeMemoryBytes(), 1536u);
    EXPECT_EQ(today().day, 29);
    headless::reset();
    EXPECT_GT(freeMemoryBytes(), 1024u * 1024u);
    Date date = today();
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    EXPECT_GE(date.day, 1);
    EXPECT_LE(date.day, 31);
    EXPECT_GE(date.year, 2020);
}

} // namespace

namespace {

TEST_F(Machine, AnInstalledTickCarriesOnAcrossAReset) {
    installTickTheGamesWay();
    headless::advanceSeconds(0.5);
    // Restarts the clock but keeps the handler, rate and mask, so one virtual second afterwards
    // still brings 1024 ticks.
    headless::reset();
    tickCount = 0;
    sleepMs(1000);
    EXPECT_EQ(tickCount, 1024);
    uninstallTickTheGamesWay();
}

} // namespace
