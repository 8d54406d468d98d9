// Career slots on disk: a fixed record with a checksum; nothing damaged is ever trusted or lost.
#include "garage/save_slot.h"
#include <cmath>
#include <cstring>
#include <vector>
#include "platform/file_rename.h"
#include "platform/files.h"
#include "core/little_endian.h"

namespace {

// Stores a career in a numbered slot file and reads it back. Saving goes from careerFromSession
// through encodeCareer to saveSlot; loading goes from loadSlot through decodeCareer to
// careerIntoSession. CareerSave is the middle form, so the byte layout is known only to the encode
// and decode pair, whose offsets must match. A file that fails a check is moved aside where
// possible, and the caller's save stays as it was.
void putFloat(uint8_t* at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    put32(at, bits);
}
float getFloat(const uint8_t* at) {
    uint32_t bits = get32(at);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Stages index the upgrade steps 0 to 3. The stored byte is read as signed, so 255 arrives as -1
// and fails the lower bound.
bool validStage(int8_t stage) { return stage >= 0 && stage <= 3; }
// The finite test also turns away NaN and infinity, which a float's stored bits can spell.
bool validGauge(float gauge) { return std::isfinite(gauge) && gauge >= 0.0f && gauge <= 1.0f; }
bool within(int32_t value, int32_t most) { return value >= 0 && value <= most; }

// What a career can reach: far beyond any career played, and far enough below the int32 limit
// that the drives, the clock and the screens that add to these counts never overflow.
constexpr int32_t careerCountLimit = 1'000'000'000;
constexpr int32_t topSpeedLimit = 100'000;
// The drive clock carries a minute only once the seconds pass 60, so 60 itself is a stored value.
bool validSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f && seconds <= 60.0f; }


} // namespace

// Slot 2 is "career2.sav", a relative name. The number is not checked here.
std::string slotFileName(int32_t slot) { return "career" + std::to_string(slot) + ".sav"; }

std::array<uint8_t, careerSaveSize> encodeCareer(const CareerSave& save) {
    // Zeroed first, so the bytes no field uses (6, 7 and 49 to 51) are the same in each save; the
    // checksum covers them too.
    std::array<uint8_t, careerSaveSize> bytes{};
    std::memcpy(bytes.data(), "CBRX", 4);
    // The version is stored low byte first, the order decodeCareer puts together again.
    bytes[4] = static_cast<uint8_t>(careerSaveVersion & 0xFF);
    bytes[5] = static_cast<uint8_t>(careerSaveVersion >> 8);
    bytes[8] = static_cast<uint8_t>(save.turboStage);
    bytes[9] = static_cast<uint8_t>(save.radiatorStage);
    bytes[10] = static_cast<uint8_t>(save.brakeStage);
    bytes[11] = static_cast<uint8_t>(save.tireStage);
    putFloat(&bytes[12], save.bodyDamage);
    putFloat(&bytes[16], save.brakeDamage);
    putFloat(&bytes[20], save.fuelUsed);
    put32(&bytes[24], static_cast<uint32_t>(save.score));
    put32(&bytes[28], static_cast<uint32_t>(save.totalTrips));
    put32(&bytes[32], static_cast<uint32_t>(save.totalStars));
    put32(&bytes[36], static_cast<uint32_t>(save.topSpeed));
    put32(&bytes[40], static_cast<uint32_t>(save.clockMinutes));
    putFloat(&bytes[44], save.clockSeconds);
    bytes[48] = static_cast<uint8_t>(save.musicTrack);
    // Must stay the last write: the checksum covers bytes 0 to 51, and a field set after it would
    // make the file fail on load.
    put32(&bytes[52], crc32(bytes.data(), 52));
    return bytes;
}

bool decodeCareer(const uint8_t* data, size_t length, CareerSave& save) {
    // The length is tested first because every later read uses fixed offsets into the data.
    if (length != careerSaveSize || std::memcmp(data, "CBRX", 4) != 0) return false;
    // The shift binds before the or: bytes 1 and 2 would give 1 + 2 * 256 = 513. A different
    // version is refused, not converted, and loadSlot then treats the file as damaged.
    if ((data[4] | data[5] << 8) != careerSaveVersion) return false;
    if (get32(&data[52]) != crc32(data, 52)) return false;
    // Fields go into a local record, so a failure further down cannot leave the caller with half a
    // career.
    CareerSave read;
    read.turboStage = static_cast<int8_t>(data[8]);
    read.radiatorStage = static_cast<int8_t>(data[9]);
    read.brakeStage = static_cast<int8_t>(data[10]);
    read.tireStage = static_cast<int8_t>(data[11]);
    read.bodyDamage = getFloat(&data[12]);
    read.brakeDamage = getFloat(&data[16]);
    read.fuelUsed = getFloat(&data[20]);
    read.score = static_cast<int32_t>(get32(&data[24]));
    read.totalTrips = static_cast<int32_t>(get32(&data[28]));
    read.totalStars = static_cast<int32_t>(get32(&data[32]));
    read.topSpeed = static_cast<int32_t>(get32(&data[36]));
    read.clockMinutes = static_cast<int32_t>(get32(&data[40]));
    read.clockSeconds = getFloat(&data[44]);
    read.musicTrack = static_cast<int8_t>(data[48]);
    // A matching checksum shows that the bytes are as written, not that the values are in range,
    // so each field is tested as well. Counts stored above the int32 range come back negative and
    // fail within.
    bool valid = validStage(read.turboStage) && validStage(read.radiatorStage) && validStage(read.brakeStage) &&
                 validStage(read.tireStage) && validGauge(read.bodyDamage) && validGauge(read.brakeDamage) &&
                 validGauge(read.fuelUsed) && within(read.score, careerCountLimit) &&
                 within(read.totalTrips, careerCountLimit) && within(read.totalStars, careerCountLimit) &&
                 within(read.topSpeed, topSpeedLimit) && within(read.clockMinutes, careerCountLimit) &&
                 validSeconds(read.clockSeconds) && read.musicTrack >= 0 && read.musicTrack <= 7;
    if (!valid) return false;
    save = read;
    return true;
}

// The music track is a separate argument because it is not taken from the session. A field added
// to CareerSave needs a line here, in careerIntoSession, and in the encode and decode pair.
CareerSave careerFromSession(const SessionState& state, int8_t musicTrack) {
    CareerSave save;
    save.turboStage = state.car.turboStage;
    save.radiatorStage = state.car.radiatorStage;
    save.brakeStage = state.car.brakeStage;
    save.tireStage = state.car.tireStage;
    save.bodyDamage = state.car.bodyDamage;
    save.brakeDamage = state.car.brakeDamage;
    save.fuelUsed = state.car.fuelUsed;
    save.score = state.score;
    save.totalTrips = state.totalTrips;
    save.totalStars = state.totalStars;
    save.topSpeed = state.topSpeed;
    save.clockMinutes = state.clockMinutes;
    save.clockSeconds = state.clockSeconds;
    save.musicTrack = musicTrack;
    return save;
}

// Overwrites only the saved fields; the rest of the session keeps its values. The music track is
// not applied here, so the caller has to take it from the save.
void careerIntoSession(const CareerSave& save, SessionState& state) {
    state.car.turboStage = save.turboStage;
    state.car.radiatorStage = save.radiatorStage;
    state.car.brakeStage = save.brakeStage;
    state.car.tireStage = save.tireStage;
    state.car.bodyDamage = save.bodyDamage;
    state.car.brakeDamage = save.brakeDamage;
    state.car.fuelUsed = save.fuelUsed;
    state.score = save.score;
    state.totalTrips = save.totalTrips;
    state.totalStars = save.totalStars;
    state.topSpeed = save.topSpeed;
    state.clockMinutes = save.clockMinutes;
    state.clockSeconds = save.clockSeconds;
}

SlotLoad loadSlot(int32_t slot, CareerSave& save) {
    const std::string name = slotFileName(slot);
    PcFile* file = openForReading(name.c_str());
    // Any failure to open counts as Missing, not only an absent file.
    if (file == nullptr) return SlotLoad::Missing;
    // Read a little past the expected size so that a longer file is seen as damaged.
    std::vector<uint8_t> bytes(careerSaveSize + 1);
    // A short read needs no test of its own: got then differs from careerSaveSize and decodeCareer
    // refuses it.
    size_t got = readBytes(file, bytes.data(), bytes.size());
    closeFile(file);
    if (decodeCareer(bytes.data(), got, save)) return SlotLoad::Loaded;
    // The file is closed before it is moved. An empty name back means the move failed and the
    // damaged file still holds the slot's name, where the next saveSlot would replace it.
    return keepDamagedFile(name).empty() ? SlotLoad::DamagedInPlace : SlotLoad::Damaged;
}

bool saveSlot(int32_t slot, const CareerSave& save) {
    const std::array<uint8_t, careerSaveSize> bytes = encodeCareer(save);
    // The record is encoded completely before the file is touched, and the result tells the caller
    // whether the career reached the disk.
    return writeFileWhole(slotFileName(slot).c_str(), bytes.data(), bytes.size());
}
