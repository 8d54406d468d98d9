// Career slots: every field survives a round trip; damage is detected, reported and kept.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "garage/save_slot.h"

namespace {

// Turns careers into 56-byte records, damages them on purpose, and checks what the decoder and the
// slot files make of them. The sample career gives every field a different value, so two swapped
// fields would show when expectSame compares them. The record tests work in memory through
// encodeCareer and decodeCareer, while the SlotFiles tests write real files in the working
// directory through saveSlot and loadSlot and remove them afterwards.
CareerSave sampleCareer() {
    CareerSave save;
    save.turboStage = 2;
    save.radiatorStage = 1;
    save.brakeStage = 3;
    save.tireStage = 0;
    save.bodyDamage = 0.25f;
    save.brakeDamage = 0.125f;
    save.fuelUsed = 0.7f;
    save.score = 12345;
    save.totalTrips = 17;
    save.totalStars = 71;
    save.topSpeed = 188;
    save.clockMinutes = 42;
    save.clockSeconds = 31.75f;
    save.musicTrack = 5;
    return save;
}

// Floats are compared exactly, because a record has to bring back the same value, even one like
// 0.7f that binary cannot hold precisely. A field added to CareerSave needs a line here and a
// value in sampleCareer, or its loss would go unnoticed.
void expectSame(const CareerSave& a, const CareerSave& b) {
    EXPECT_EQ(a.turboStage, b.turboStage);
    EXPECT_EQ(a.radiatorStage, b.radiatorStage);
    EXPECT_EQ(a.brakeStage, b.brakeStage);
    EXPECT_EQ(a.tireStage, b.tireStage);
    EXPECT_EQ(a.bodyDamage, b.bodyDamage);
    EXPECT_EQ(a.brakeDamage, b.brakeDamage);
    EXPECT_EQ(a.fuelUsed, b.fuelUsed);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.totalTrips, b.totalTrips);
    EXPECT_EQ(a.totalStars, b.totalStars);
    EXPECT_EQ(a.topSpeed, b.topSpeed);
    EXPECT_EQ(a.clockMinutes, b.clockMinutes);
    EXPECT_EQ(a.clockSeconds, b.clockSeconds);
    EXPECT_EQ(a.musicTrack, b.musicTrack);
}

// A file that cannot be opened comes back as an empty vector, so comparing it with expected bytes
// fails instead of crashing.
std::vector<uint8_t> readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Re-seals a hand-edited record so that only the edited value is wrong.
void reseal(std::vector<uint8_t>& bytes) {
    // The checksum covers the first 52 bytes and follows them, low byte first: 0x11223344 is
    // stored as 44 33 22 11.
    uint32_t crc = crc32(bytes.data(), 52);
    for (int i = 0; i < 4; ++i) bytes[52 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

class SlotFiles : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so files left by one test don't reach
    // the next. Removing a name that doesn't exist merely fails, and that result is ignored.
    void TearDown() override {
        for (int slot = 1; slot <= 4; ++slot) {
            std::remove(slotFileName(slot).c_str());
            std::remove((slotFileName(slot) + ".damaged").c_str());
            for (int n = 2; n <= 3; ++n) std::remove((slotFileName(slot) + ".damaged." + std::to_string(n)).c_str());
        }
    }
};

TEST(SaveSlot, RoundTripKeepsEveryField) {
    auto bytes = encodeCareer(sampleCareer());
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CBRX");
    CareerSave back;
    ASSERT_TRUE(decodeCareer(bytes.data(), bytes.size(), back));
    expectSame(back, sampleCareer());
}

TEST(SaveSlot, EveryKindOfDamageIsRefused) {
    // Comparisons with a NaN are false, so a check that only asks whether a gauge is below 0 or
    // above 1 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Byte offset in the record where the value is written over the sample's own bytes.
        size_t at;
        std::vector<uint8_t> value;
        // False only for the checksum row. It changes the score's low byte, turning 12345 into
        // 12441, which is still in range, so only the checksum can give it away.
        bool resealed;
    };
    std::vector<uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const float two = 2.0f;
    std::vector<uint8_t> twoBytes(4);
    std::memcpy(twoBytes.data(), &two, 4);
    auto floatBytes = [](float value) {
        std::vector<uint8_t> b(4);
        std::memcpy(b.data(), &value, 4);
        return b;
    };
    // Low byte first, like the record. The cast to unsigned comes before the shift, so -5 becomes
    // FB FF FF FF.
    auto intBytes = [](int32_t value) {
        std::vector<uint8_t> b(4);
        for (int i = 0; i < 4; ++i)
            b[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
        return b;
    };
    Case cases[] = {
        {"magic", 0, {'X'}, true},
        {"version", 4, {2}, true},
        {"checksum", 24, {0x99}, false},
        {"stage above 3", 8, {4}, true},
        {"negative stage", 11, {0xFF}, true},
        {"gauge not a number", 12, nanBytes, true},
        {"gauge above 1", 20, twoBytes, true},
        {"music track", 48, {9}, true},
        // Values with a right checksum that no career reaches, and that would overflow where
        // the game uses them (the clock's float-to-int conversions, the clock's minute carry,
        // the money and counts that drives add to).
        {"seconds far past a minute", 44, floatBytes(3e9f), true},
        {"seconds past a minute", 44, floatBytes(60.5f), true},
        {"negative seconds", 44, floatBytes(-0.5f), true},
        {"minutes at the int32 limit", 40, intBytes(0x7FFFFFFF), true},
        {"score at the int32 limit", 24, intBytes(0x7FFFFFFF), true},
        {"negative score", 24, intBytes(-1), true},
        {"trips past a career", 28, intBytes(1'000'000'001), true},
        {"negative stars", 32, intBytes(-5), true},
        {"stars past a career", 32, intBytes(0x7FFFFFFF), true},
        {"negative top speed", 36, intBytes(-1), true},
        {"top speed past any cab", 36, intBytes(0x7FFFFFFF), true},
    };
    for (const Case& c : cases) {
        auto sealed = encodeCareer(sampleCareer());
        std::vector<uint8_t> bytes(sealed.begin(), sealed.end());
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<long>(c.at));
        if (c.resealed) reseal(bytes);
        CareerSave read = sampleCareer();
        // A negative score is refused by the decoder, so -1 can't come from a record and shows
        // that the target was left untouched.
        read.score = -1;
        EXPECT_FALSE(decodeCareer(bytes.data(), bytes.size(), read)) << c.what;
        EXPECT_EQ(read.score, -1) << c.what << ": a refused record leaves the target alone";
    }
    auto bytes = encodeCareer(sampleCareer());
    CareerSave read;
    // The bytes are a valid record, so the length of 55 is the only reason to refuse it.
    EXPECT_FALSE(decodeCareer(bytes.data(), 55, read)) << "short";

    // The far ends of every range still load: nothing a career reaches is called damaged.
    CareerSave edge = sampleCareer();
    // The limits are inclusive: 1'000'000'000 loads, while the trips row above is refused at one
    // more.
    edge.score = edge.totalTrips = edge.totalStars = edge.clockMinutes = 1'000'000'000;
    edge.topSpeed = 100'000;
    edge.clockSeconds = 60.0f; // the drive clock carries a minute only past 60
    auto edgeBytes = encodeCareer(edge);
    ASSERT_TRUE(decodeCareer(edgeBytes.data(), edgeBytes.size(), read));
    expectSame(read, edge);
}

TEST_F(SlotFiles, MissingLoadedAndDamagedSlots) {
    CareerSave read;
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Missing);

    ASSERT_TRUE(saveSlot(3, sampleCareer()));
    ASSERT_EQ(loadSlot(3, read), SlotLoad::Loaded);
    expectSame(read, sampleCareer());

    auto bytes = readAll(slotFileName(3));
    // The first 56 bytes are still a good record with a right checksum, so the loader has to
    // notice the file's length as well.
    bytes.push_back(0); // one byte too long
    writeAll(slotFileName(3), bytes);
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Damaged);
    EXPECT_EQ(readAll("career3.sav.damaged"), bytes) << "the damaged file is kept, byte for byte";
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Missing) << "and the slot itself is free for the next save";
}

TEST_F(SlotFiles, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    // Three damaged files in turn, the second with a folder already in the first free name's place.
    const std::vector<uint8_t> damage[3] = {{1}, {2, 2}, {3, 3, 3}};
    CareerSave read;
    for (int i = 0; i < 3; ++i) {
        if (i == 1) {
            // The plain .damaged name is taken by the first file and number 2 by this folder, so
            // the second file must go to 3 and the third to 4.
            ASSERT_EQ(::mkdir("career3.sav.damaged.2", 0755), 0);
        }
        writeAll(slotFileName(3), damage[i]);
        EXPECT_EQ(loadSlot(3, read), SlotLoad::Damaged) << i;
    }
    EXPECT_EQ(readAll("career3.sav.damaged"), damage[0]) << "the first kept file was replaced";
    EXPECT_EQ(readAll("career3.sav.damaged.3"), damage[1]);
    EXPECT_EQ(readAll("career3.sav.damaged.4"), damage[2]);
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Missing);
    ::rmdir("career3.sav.damaged.2");
    // TearDown clears only numbers 2 and 3, so number 4 is removed here.
    std::remove("career3.sav.damaged.4");
}

TEST_F(SlotFiles, SessionRoundTrip) {
    SessionState state;
    careerIntoSession(sampleCareer(), state);
    // The music track is passed in separately, and has to be the sample's 5 for the careers to
    // match.
    expectSame(careerFromSession(state, 5), sampleCareer());
}

} // namespace
