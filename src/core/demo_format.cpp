// Demo files written and read field by field, in the table's order.
#include "core/demo_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include "core/crc32.h"
#include "core/demo_tape.h"

namespace {

constexpr char magic[8] = {'C', 'A', 'B', 'D', 'E', 'M', 'O', 0x1A};
// Magic 8, format 2 and version text 16 bytes put the checksum at 26. It covers only what follows
// its own four bytes, so two recordings that differ just in program version have the same
// checksum.
constexpr size_t checksumOffset = 26;
constexpr size_t checkedFrom = 30;
// Must equal 50 plus all that startFields writes; a field added or resized there moves the
// readings and needs this changed with it.
constexpr size_t readingsOffset = 2282;
// The smallest frame: one poll with nothing held.
constexpr size_t smallestFrame = 3;
// Far more draws than a run of the game could make (each drive takes a few thousand); putting
// the generator back takes a moment per million of them.
constexpr uint64_t mostGeneralDraws = 1ull << 27;

// Writer and Reader are called the same way, one value at a time, so the same field lists below
// serve both directions and the two orders cannot drift apart.
struct Writer {
    std::vector<uint8_t> bytes;
    template <typename T>
    void operator()(const T& value) {
        static_assert(std::is_arithmetic_v<T>);
        if constexpr (std::is_same_v<T, float>) {
            put(std::bit_cast<uint32_t>(value), 4);
        } else {
            // The size on file is the size of the field's type, so changing a type changes the
            // format. An int8_t of -1 becomes the single byte 0xFF. A bool does not compile here,
            // as it has no unsigned counterpart.
            put(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
        }
    }
    void put(uint64_t value, size_t size) {
        // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
        for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

struct Reader {
    const uint8_t* data;
    size_t length;
    size_t at = 0;
    bool ok = true;
    template <typename T>
    void operator()(T& value) {
        static_assert(std::is_arithmetic_v<T>);
        const uint64_t bits = get(sizeof(T));
        if constexpr (std::is_same_v<T, float>) {
            value = std::bit_cast<float>(static_cast<uint32_t>(bits));
        } else {
            value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
        }
    }
    uint64_t get(size_t size) {
        // A short read is remembered: the position jumps to the end, so later reads fail as well
        // and give 0. That lets a caller read a whole run of fields and test ok once afterwards.
        if (at + size > length) {
            ok = false;
            at = length;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(data[at + i]) << (8 * i);
        at += size;
        return value;
    }
};

// Every field of the session that a drive's set-up leaves as it found it, in declared order.
template <typename State, typename Field>
void sessionFields(State& s, Field& f) {
    // The order of these calls is the file layout. State is const when encoding and mutable when
    // decoding.
    f(s.mode), f(s.running), f(s.pauseRequested);
    f(s.currentTrip), f(s.nearestPickup), f(s.smoothedSpeed), f(s.preferredSpeed);
    f(s.raining), f(s.lightning), f(s.storm), f(s.weatherSeconds), f(s.weatherPeriod);
    f(s.covered), f(s.secondTick), f(s.crashed), f(s.frameCounter), f(s.clockMinutes), f(s.clockSeconds);
    f(s.lightningTime), f(s.ratingShowTime), f(s.meter), f(s.score), f(s.tripStars), f(s.totalStars);
    f(s.totalTrips), f(s.topSpeed);
    auto& car = s.car;
    f(car.turboStage), f(car.radiatorStage), f(car.brakeStage), f(car.tireStage), f(car.engineOn);
    f(car.reverseGear), f(car.wipersOn), f(car.minimapZoom), f(car.mapView), f(car.gpsHome);
    f(car.engineTemp), f(car.brakeHeat), f(car.boost), f(car.bodyDamage), f(car.brakeDamage), f(car.fuelUsed);
    f(s.dashboardHeight), f(s.wiperAngle), f(s.wiperDirection), f(s.nextDrop), f(s.messageTime);
}

template <typename Table, typename Field>
void tableFields(Table& table, Field& f) {
    // 256 floats of 4 bytes and a 4-byte cursor make 1028 bytes.
    for (auto& entry : table.entries) f(entry);
    f(table.cursor);
}

// The start block from offset 50 to the readings.
template <typename Start, typename Field>
void startFields(Start& start, Field& f) {
    // Used when reading: f overwrites the narrowed copy, which is then widened back into the int32
    // field. The byte is unsigned, so 0xFF arrives as 255 and not as -1.
    auto byte = [&f](auto& value) {
        auto narrow = static_cast<uint8_t>(value);
        f(narrow);
        value = static_cast<std::remove_reference_t<decltype(value)>>(narrow);
    };
    // A const start means encoding. Nothing can be assigned back to it, so narrowed copies are
    // written instead; both branches must name the fields in the same order.
    if constexpr (std::is_const_v<Start>) {
        uint8_t device = static_cast<uint8_t>(start.device);
        uint8_t screen = static_cast<uint8_t>(start.screen);
        uint8_t track = static_cast<uint8_t>(start.musicTrack);
        f(device), f(screen);
        f(start.musicOn), f(start.showGameStats), f(start.lowDetail), f(start.daytime), f(start.weather);
        f(start.simplifiedControls), f(start.gamma), f(track);
    } else {
        byte(start.device), byte(start.screen);
        f(start.musicOn), f(start.showGameStats), f(start.lowDetail), f(start.daytime), f(start.weather);
        f(start.simplifiedControls), f(start.gamma), byte(start.musicTrack);
    }
    f(start.keysHeld), f(start.startTicks);
    tableFields(start.cityTable, f);
    tableFields(start.table, f);
    f(start.generalSeed), f(start.generalDraws);
    sessionFields(start.session, f);
}

bool isOption(int8_t value) { return value == -1 || value == 0; }

// What a drive of this game could not have started from.
bool startPossible(const DemoStart& start) {
    const bool options = isOption(start.musicOn) && isOption(start.showGameStats) && isOption(start.lowDetail) &&
                         isOption(start.daytime) && isOption(start.weather) && isOption(start.simplifiedControls);
    // One bit for each slot, so a held bit beyond the last slot is refused.
    const uint32_t allSlots = (1u << actionSlotCount) - 1;
    // The trip, the drops and the engine are set afresh by the drive's set-up; the car and the
    // statistics are checked where a career's are.
    const SessionState& session = start.session;
    return (start.device == 1 || start.device == 2) && (start.screen == 1 || start.screen == 2) && options &&
           start.musicTrack >= 0 && start.musicTrack <= 7 && (start.keysHeld & ~allSlots) == 0 &&
           start.generalDraws <= mostGeneralDraws && (session.mode == 1 || session.mode == 2);
}

} // namespace

std::vector<uint8_t> encodeDemo(const Demo& demo) {
    Writer out;
    out.bytes.assign(magic, magic + sizeof magic);
    out(demoFormatVersion);
    char version[demoVersionSize] = {};
    // Longer text is cut at 16 bytes; shorter text keeps the zeros behind it as padding.
    std::memcpy(version, demo.programVersion.data(), std::min(demo.programVersion.size(), demoVersionSize));
    for (char c : version) out(static_cast<uint8_t>(c));
    out(uint32_t{0}); // the checksum, once the rest is known
    out(static_cast<uint32_t>(readingsOffset + demo.readings.size()));
    out(demo.frames), out(demo.finalScore), out(demo.finalState);
    startFields(demo.start, out);
    out.bytes.insert(out.bytes.end(), demo.readings.begin(), demo.readings.end());
    const uint32_t checksum = crc32(out.bytes.data() + checkedFrom, out.bytes.size() - checkedFrom);
    // Overwrites the four zero bytes put down earlier, low byte first as the Reader expects. They
    // lie before the checked range, so filling them in does not alter the checksum.
    for (size_t i = 0; i < 4; ++i) out.bytes[checksumOffset + i] = static_cast<uint8_t>(checksum >> (8 * i));
    return out.bytes;
}

// Checks run from the outside in: magic, format, header, lengths, checksum, start values, then the
// readings themselves. Everything is read into a local Demo, so the caller's one is untouched when
// a reason is returned.
std::string decodeDemo(const uint8_t* data, size_t length, Demo& demo) {
    if (length < sizeof magic || std::memcmp(data, magic, sizeof magic) != 0) return "not a demo";
    Reader in{data, length};
    in.at = sizeof magic;
    uint16_t format = 0;
    in(format);
    if (!in.ok) return "truncated in its header";
    // Decided before any further field is read, since a newer format may lay them out differently.
    if (format > demoFormatVersion) {
        return "from a newer format (version " + std::to_string(format) + "; this program reads version " +
               std::to_string(demoFormatVersion) + ")";
    }
    if (format == 0) return "damaged (format version 0)";
    Demo read;
    char version[demoVersionSize] = {};
    for (char& c : version) in(c);
    // A version of exactly 16 characters has no zero after it, hence the bounded length.
    read.programVersion.assign(version, strnlen(version, demoVersionSize));
    uint32_t checksum = 0;
    uint32_t fileLength = 0;
    in(checksum), in(fileLength);
    in(read.frames), in(read.finalScore), in(read.finalState);
    startFields(read.start, in);
    if (!in.ok) return "truncated in its header";
    // The length is compared first so that the subtraction cannot wrap below zero. Dividing keeps
    // a huge frame count from overflowing: a file of 2582 bytes has 300 bytes of readings and so
    // at most 100 frames.
    if (fileLength < readingsOffset || read.frames > (fileLength - readingsOffset) / smallestFrame) {
        return "impossible values (" + std::to_string(read.frames) + " frames in " + std::to_string(fileLength) +
               " bytes)";
    }
    if (length < fileLength) {
        // The header was read whole, so the readings that did arrive can be counted. With 11
        // complete polls the break is reported at frame 12.
        const TapeCheck check = checkReadings(data + readingsOffset, length - readingsOffset, read.start.keysHeld);
        return "truncated at frame " + std::to_string(check.polls + 1) + " of " + std::to_string(read.frames);
    }
    if (length > fileLength) return "damaged (" + std::to_string(length - fileLength) + " bytes past its end)";
    // The actual length equals the stated one from here on, so the sum runs over the same bytes as
    // in encodeDemo.
    if (crc32(data + checkedFrom, length - checkedFrom) != checksum) return "damaged (checksum)";
    if (!startPossible(read.start)) return "impossible values (a device, screen or option that does not exist)";
    // A matching checksum shows only that the bytes are as written, so the readings are parsed as
    // well. The held slots are needed because the first poll's released slots are checked against
    // them.
    const TapeCheck check = checkReadings(data + readingsOffset, length - readingsOffset, read.start.keysHeld);
    if (!check.whole) return "damaged (its readings break off at frame " + std::to_string(check.polls + 1) + ")";
    if (check.polls != read.frames) {
        return "damaged (it holds " + std::to_string(check.polls) + " frames, not the " + std::to_string(read.frames) +
               " it says)";
    }
    read.readings.assign(data + readingsOffset, data + length);
    demo = std::move(read);
    return "";
}
