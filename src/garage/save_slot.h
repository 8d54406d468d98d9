// Career save slots: "career1.sav" to "career4.sav" beside options.cfg.
//
// A slot file is 56 bytes, little-endian:
//   0  4  magic "CBRX"               24  4  score (int32, money)
//   4  2  format version (1)         28  4  totalTrips (int32)
//   6  2  reserved, 0                32  4  totalStars (int32)
//   8  1  turboStage (0-3)           36  4  topSpeed (int32)
//   9  1  radiatorStage (0-3)        40  4  clockMinutes (int32)
//  10  1  brakeStage (0-3)           44  4  clockSeconds (float32)
//  11  1  tireStage (0-3)            48  1  music track of the radio (0-7)
//  12  4  bodyDamage (float32, 0-1)  49  3  reserved, 0
//  16  4  brakeDamage (float32, 0-1) 52  4  CRC-32 of bytes 0-51
//  20  4  fuelUsed (float32, 0-1)
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "core/crc32.h"
#include "core/session_state.h"

constexpr size_t careerSaveSize = 56;
constexpr uint16_t careerSaveVersion = 1;

struct CareerSave {
    int8_t turboStage = 0, radiatorStage = 0, brakeStage = 0, tireStage = 0;
    float bodyDamage = 0, brakeDamage = 0, fuelUsed = 0;
    int32_t score = 0, totalTrips = 0, totalStars = 0, topSpeed = 0;
    int32_t clockMinutes = 0;
    float clockSeconds = 0;
    int8_t musicTrack = 0;
};

// Damaged: the file was moved aside and the slot is free. DamagedInPlace: it could not be moved,
// so it still stands in the slot and nothing may be saved over it in this run.
enum class SlotLoad { Missing, Loaded, Damaged, DamagedInPlace };

std::string slotFileName(int32_t slot);
std::array<uint8_t, careerSaveSize> encodeCareer(const CareerSave& save);
// False when the bytes are not a trustworthy save (size, magic, version, checksum or a value out of range).
bool decodeCareer(const uint8_t* data, size_t length, CareerSave& save);

CareerSave careerFromSession(const SessionState& state, int8_t musicTrack);
void careerIntoSession(const CareerSave& save, SessionState& state);

// Reads a slot; a damaged file is renamed to the first free one of ".damaged", ".damaged.2", ...
// so that neither the next save nor a later damage can destroy it.
SlotLoad loadSlot(int32_t slot, CareerSave& save);
// Writes a slot whole or not at all; false when it could not be written.
[[nodiscard]] bool saveSlot(int32_t slot, const CareerSave& save);
