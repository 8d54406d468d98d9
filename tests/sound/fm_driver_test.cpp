// Register-level behaviour of the FM driver, read back from the OPL2's port journal.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>
#include "platform/devices/sound_devices.h"
#include "sound/fm_driver.h"

namespace {

using Write = std::pair<int, int>;

// Collects the register writes that reach the chip while it lives.
class ChipJournal {
public:
    // The chip keeps the address of accesses_, so this object must not be copied or moved while it
    // listens; the destructor detaches it before the vector is gone.
    ChipJournal() { soundDevices().opl.setJournal(&accesses_); }
    ~ChipJournal() { soundDevices().opl.setJournal(nullptr); }

    // Pairs each data access with the last index written before it and skips the status reads:
    // index 0xB3, six reads, data 0x2E gives {0xB3, 0x2E}. Data with no index before it would show
    // up as register -1.
    std::vector<Write> writes() const {
        std::vector<Write> result;
        int index = -1;
        for (const OplPortAccess& access : accesses_) {
            if (access.kind == OplPortAccess::Index) {
                index = access.value;
            } else if (access.kind == OplPortAccess::Data) {
                result.emplace_back(index, access.value);
            }
        }
        return result;
    }
    const std::vector<OplPortAccess>& accesses() const { return accesses_; }

private:
    std::vector<OplPortAccess> accesses_;
};

} // namespace

TEST(FmDriver, EveryWriteWaitsSixReadsAfterTheIndexAndThirtyFiveAfterTheData) {
    ChipJournal journal;
    fmWriteRegister(0xB3, 0x2E);
    std::vector<OplPortAccess> expected{{OplPortAccess::Index, 0xB3}};
    // The waits are compared by value as well as by number, so each status read must also return
    // 0x06.
    expected.insert(expected.end(), 6, {OplPortAccess::Status, 0x06});
    expected.push_back({OplPortAccess::Data, 0x2E});
    expected.insert(expected.end(), 35, {OplPortAccess::Status, 0x06});
    EXPECT_EQ(journal.accesses(), expected);
}

TEST(FmDriver, OperatorOffsetsFollowTheChipsSlotLayout) {
    // The offsets run in three groups of three, each group 8 above the last, because the carriers
    // fill the three places after each group of modulators. Channel 5 has its modulator at 9 and
    // its carrier at 12.
    const int modulator[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
    for (int channel = 1; channel <= 9; ++channel) {
        EXPECT_EQ(fmOperatorOffset(channel, 1), modulator[channel - 1]) << channel;
        EXPECT_EQ(fmOperatorOffset(channel, 2), modulator[channel - 1] + 3) << channel;
    }
    // A channel outside 1 to 9 falls back to the offsets of channel 1.
    for (int outside : {0, 10, -1}) {
        EXPECT_EQ(fmOperatorOffset(outside, 1), 0);
        EXPECT_EQ(fmOperatorOffset(outside, 2), 3);
    }
}

TEST(FmDriver, SetFrequencySplitsTheFNumberAndPacksBlockAndKey) {
    struct Case {
        int channel, key, fNumber, block;
        Write low, high;
    };
    // The low register takes the F-number's low eight bits, the high one key * 32 + block * 4 +
    // (F-number >> 8). For 0x2AB at block 3 with the key down that is 0xAB and 32 + 12 + 2 = 0x2E;
    // with the key up, 0x0E.
    const Case cases[] = {
        {1, 1, 0x2AB, 3, {0xA0, 0xAB}, {0xB0, 0x2E}},
        {4, 1, 0x2AB, 3, {0xA3, 0xAB}, {0xB3, 0x2E}},
        {2, 0, 0x2AB, 3, {0xA1, 0xAB}, {0xB1, 0x0E}},
        {9, 0, 363, 0, {0xA8, 0x6B}, {0xB8, 0x01}},
        // 1024 is accepted: its bit 10 lands in the block field.
        {1, 1, 1024, 2, {0xA0, 0x00}, {0xB0, 0x2C}},
    };
    for (const Case& c : cases) {
        ChipJournal journal;
        fmSetFrequency(c.channel, c.key, c.fNumber, c.block);
        EXPECT_EQ(journal.writes(), (std::vector<Write>{c.low, c.high})) << c.channel << " " << c.fNumber;
    }
}

TEST(FmDriver, ResetClearsEveryRegisterThenEnablesWaveformsAndRhythm) {
    ChipJournal journal;
    fmReset();
    std::vector<Write> expected;
    // The enabling writes must follow the sweep, which passes over 0x01 and 0xBD too and would set
    // them back to zero.
    for (int reg = 0x01; reg <= 0xF5; ++reg) {
        expected.emplace_back(reg, 0);
    }
    expected.emplace_back(0x01, 0x20);
    expected.emplace_back(0xBD, 0x20);
    EXPECT_EQ(journal.writes(), expected);
}

TEST(FmDriver, PercussionSetUpPatchesChannelsSevenToNineKeyedOff) {
    ChipJournal journal;
    fmSetupPercussion();
    std::vector<Write> expected;
    // These are the modulator offsets of channels 7 to 9. Channel 7 gets 0x30, 0x50, 0x70 and
    // 0x90, the same four registers 3 higher, then its pitch in 0xA6 and 0xB6. The high byte is
    // 363 >> 8 = 1, without the key bit 32, so nothing sounds yet.
    const int modulator[3] = {16, 17, 18};
    for (int i = 0; i < 3; ++i) {
        for (int oper : {0, 3}) {
            const int offset = modulator[i] + oper;
            expected.insert(
                expected.end(),
                {{0x20 + offset, 0x01}, {0x40 + offset, 0x04}, {0x60 + offset, 0xF0}, {0x80 + offset, 0xF6}});
        }
        expected.insert(expected.end(), {{0xA6 + i, 363 & 0xFF}, {0xB6 + i, 363 >> 8}});
    }
    EXPECT_EQ(journal.writes(), expected);
}

TEST(FmDriver, EachEffectPatchWritesItsInstrument) {
    // The common part for channel c (operator offsets m and m + 3), then the channel's own.
    auto common = [](int m, int wave) {
        // The chosen waveform goes to the carrier only; the modulator always gets waveform 0.
        return std::vector<Write>{{0xE0 + m, 0},
                                  {0xE3 + m, wave},
                                  {0x20 + m, 0x01},
                                  {0x23 + m, 0x01},
                                  {0x40 + m, 0x00},
                                  {0x43 + m, 0x04},
                                  {0x60 + m, 0xF0},
                                  {0x63 + m, 0x40},
                                  {0x80 + m, 0xF0},
                                  {0x83 + m, 0xF7}};
    };
    struct Case {
        int channel, wave;
        std::vector<Write> extra;
    };
    // The extra writes come last because some replace a common value: channel 1 first gets 0x01 in
    // register 0x20 and ends with 0x00. Channel 4 has m = 8, so its 0x6B and 0x8B are carrier
    // registers, 0x60 + 11 and 0x80 + 11.
    const Case cases[] = {
        {1, 1, {{0x20, 0x00}}},
        {2, 2, {{0x21, 0xC4}, {0x24, 0x02}, {0x44, 0x10}}},
        {3, 0, {{0x42, 0xFF}, {0x45, 0x88}, {0x25, 0x04}, {0x65, 0x10}, {0x85, 0xF4}}},
        {4, 2, {{0x6B, 0xF0}, {0x8B, 0xF6}}},
        {5, 3, {}},
    };
    for (const Case& c : cases) {
        ChipJournal journal;
        fmLoadPatch(c.channel, static_cast<uint8_t>(c.wave));
        std::vector<Write> expected = common(fmOperatorOffset(c.channel, 1), c.wave);
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(journal.writes(), expected) << "channel " << c.channel;
    }
}

TEST(FmDriver, FrequencyRuleFindsTheLowestBlockThatFits) {
    struct Case {
        double frequency;
        int fNumber, block;
        double kept;
    };
    // The expected F-numbers equal frequency * 2^18 / 49716, halved once per block and rounded.
    // 650 Hz gives about 3427 at block 0, 1714 at block 1 and 856.8 at block 2, the first within
    // 1024, hence 857.
    const Case cases[] = {
        {100.0, 527, 0, 100.0},
        {440.0, 580, 2, 440.0}, // 2320 at block 0 and 1160 at block 1 are too large
        {650.0, 857, 2, 650.0},
        {1760.0, 580, 4, 1760.0},
        {0.0, 0, 0, 0.0},
        // Block 7 is never taken, so 40 kHz is halved twice before block 6 holds it.
        {40000.0, 824, 6, 10000.0},
        // Far beyond every block: halved until it fits, and the halved value is kept.
        {1.0e6, 644, 6, 1.0e6 / 128.0},
    };
    for (const Case& c : cases) {
        // fmPitchFor may lower the variable it is given, so it works on a copy and the case keeps
        // its input for the messages.
        double frequency = c.frequency;
        const FmPitch pitch = fmPitchFor(frequency);
        EXPECT_EQ(pitch.fNumber, c.fNumber) << c.frequency;
        EXPECT_EQ(pitch.block, c.block) << c.frequency;
        EXPECT_DOUBLE_EQ(frequency, c.kept) << c.frequency;
        EXPECT_LE(pitch.fNumber, 1024);
    }
}

TEST(FmDriver, FrequencyRuleSurvivesValuesThatAreNoNumber) {
    // Halving never makes infinity finite, and comparisons with NaN are false, so the ordinary
    // search cannot settle either one. Both must come back as pitch 0, with the caller's frequency
    // set to 0 as well.
    for (double broken : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        double frequency = broken;
        const FmPitch pitch = fmPitchFor(frequency);
        EXPECT_EQ(pitch.fNumber, 0);
        EXPECT_EQ(pitch.block, 0);
        EXPECT_EQ(frequency, 0.0);
    }
}

TEST(FmDriver, PercussionKeyStrikesBassAndSnareTogether) {
    ChipJournal journal;
    fmPercussionKey(true);
    fmPercussionKey(false);
    // 0x38 is the rhythm mode bit 0x20 plus bass drum 0x10 and snare 0x08. Releasing drops the
    // drum bits but keeps 0x20, or the chip would leave rhythm mode.
    EXPECT_EQ(journal.writes(), (std::vector<Write>{{0xBD, 0x38}, {0xBD, 0x20}}));
}
