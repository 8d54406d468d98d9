// FM synthesizer driver: register writes to the OPL2 at ports 0x388/0x389 and the fixed patches.
// FM channels count 1 to 9; operator 1 is the modulator, operator 2 the carrier.
#pragma once
#include <cstdint>

// A frequency as the chip takes it: 10-bit F-number (1024 allowed) and octave block 0-7.
struct FmPitch {
    int32_t fNumber = 0;
    int32_t block = 0;
};

// One register write with the chip's settle delays (6 status reads after the index, 35 after the data).
void fmWriteRegister(uint8_t reg, uint8_t value);
// Register offset of an operator (1 or 2) of an FM channel; unknown channels use channel 1's.
int32_t fmOperatorOffset(int32_t channel, int32_t oper);
// Writes register base + operator offset.
void fmWriteOperator(int32_t channel, int32_t oper, uint8_t base, uint8_t value);
// Writes the F-number and block pair of a channel with its key bit.
void fmSetFrequency(int32_t channel, int32_t keyOn, int32_t fNumber, int32_t block);
// Clears registers 0x01-0xF5, enables waveform selection and turns rhythm mode on.
void fmReset();
// Instrument set-up of channels 7 to 9 for the rhythm section, all keyed off.
void fmSetupPercussion();
// Instrument of one effect channel, its carrier on waveform 0-3.
void fmLoadPatch(int32_t channel, uint8_t carrierWaveform);
// F-number and block for a channel frequency (the chip sounds a quarter of it); halves the
// frequency in place when no block fits.
FmPitch fmPitchFor(double& frequency);
// Keys (true) or releases the bass drum and snare together.
void fmPercussionKey(bool on);
