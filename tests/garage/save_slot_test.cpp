// Career slots: every field survives a round trip; damage is detected, reported and kept.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>
#include "garage/save_slot.h"

namespace {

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
    uint32_t crc = crc32(bytes.data(), 52);
    for (int i = 0; i < 4; ++i) bytes[52 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

class SlotFiles : public ::testing::Test {
protected:
    void TearDown() override {
        for (int slot = 1; slot <= 4; ++slot) {
            std::remove(slotFileName(slot).c_str());
            std::remove((slotFileName(slot) + ".damaged").c_str());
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
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> value;
        bool resealed;
    };
    std::vector<uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const float two = 2.0f;
    std::vector<uint8_t> twoBytes(4);
    std::memcpy(twoBytes.data(), &two, 4);
    Case cases[] = {
        {"magic", 0, {'X'}, true},
        {"version", 4, {2}, true},
        {"checksum", 24, {0x99}, false},
        {"stage above 3", 8, {4}, true},
        {"negative stage", 11, {0xFF}, true},
        {"gauge not a number", 12, nanBytes, true},
        {"gauge above 1", 20, twoBytes, true},
        {"music track", 48, {9}, true},
    };
    for (const Case& c : cases) {
        auto sealed = encodeCareer(sampleCareer());
        std::vector<uint8_t> bytes(sealed.begin(), sealed.end());
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<long>(c.at));
        if (c.resealed) reseal(bytes);
        CareerSave read = sampleCareer();
        read.score = -1;
        EXPECT_FALSE(decodeCareer(bytes.data(), bytes.size(), read)) << c.what;
        EXPECT_EQ(read.score, -1) << c.what << ": a refused record leaves the target alone";
    }
    auto bytes = encodeCareer(sampleCareer());
    CareerSave read;
    EXPECT_FALSE(decodeCareer(bytes.data(), 55, read)) << "short";
}

TEST_F(SlotFiles, MissingLoadedAndDamagedSlots) {
    CareerSave read;
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Missing);

    ASSERT_TRUE(saveSlot(3, sampleCareer()));
    ASSERT_EQ(loadSlot(3, read), SlotLoad::Loaded);
    expectSame(read, sampleCareer());

    auto bytes = readAll(slotFileName(3));
    bytes.push_back(0); // one byte too long
    writeAll(slotFileName(3), bytes);
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Damaged);
    EXPECT_EQ(readAll("career3.sav.damaged"), bytes) << "the damaged file is kept, byte for byte";
    EXPECT_EQ(loadSlot(3, read), SlotLoad::Missing) << "and the slot itself is free for the next save";
}

TEST_F(SlotFiles, SessionRoundTrip) {
    SessionState state;
    careerIntoSession(sampleCareer(), state);
    expectSame(careerFromSession(state, 5), sampleCareer());
}

} // namespace
