// The pack format: record expansion, its edge cases and what a damaged pack amounts to.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>
#include "render/graphics_pack_codec.h"
#include "render/sheet_layout.h"

namespace {

// Pins the pack codec in both directions: three-byte records of a count and a two-byte value are
// expanded, and sheets are packed back into such records. Most tests hand a whole pack to
// unpackPack; one feeds the same pack in pieces through unpackerStart, unpackerFeed and
// unpackerFinish, in that order, and expects equal bytes. The tests share no state, since each
// builds its own pack and buffer. This helper fills the output with 0xEE first, so bytes the
// unpacker leaves alone do not pass for expanded zeros.
std::vector<uint8_t> expand(const std::vector<uint8_t>& pack, size_t capacity, UnpackStatus& status) {
    std::vector<uint8_t> raw(capacity, 0xEE);
    status = unpackPack(pack, raw, nullptr);
    return raw;
}

TEST(Unpack, RecordsExpandToCountCopiesLowByteFirst) {
    struct Case {
        std::vector<uint8_t> pack;
        std::vector<uint8_t> expected;
    };
    // 256 copies of a two-byte value come to 512 bytes, the longest output a single record can
    // give.
    std::vector<uint8_t> run256;
    for (int i = 0; i < 256; ++i) run256.insert(run256.end(), {0x34, 0x12});
    const Case cases[] = {
        {{1, 0x34, 0x12}, {0x34, 0x12}},
        {{3, 7, 9}, {7, 9, 7, 9, 7, 9}},
        {{0, 0x34, 0x12}, run256}, // count 0 stands for 256
        {{1, 1, 2, 2, 3, 4}, {1, 2, 3, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        UnpackStatus status;
        // The buffer is exactly as long as the expected output, so Complete also means that the
        // records filled it to the last byte.
        std::vector<uint8_t> raw = expand(c.pack, c.expected.size(), status);
        EXPECT_EQ(status, UnpackStatus::Complete);
        EXPECT_EQ(raw, c.expected);
    }
}

TEST(Unpack, DamagedPacksAreToldApartAndNothingIsWrittenPastTheBuffer) {
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
        UnpackStatus status;
        size_t written;
    };
    // The room is six bytes, or three values. A record that does not fit is not written in part:
    // count 0 needs 512 bytes, so written stays 0. When a pack is both too large and cut short,
    // TooLarge is the status reported.
    const Case cases[] = {
        {"exact", {2, 1, 1, 1, 2, 2}, UnpackStatus::Complete, 6},
        {"empty", {}, UnpackStatus::TooSmall, 0},
        {"short", {2, 1, 1}, UnpackStatus::TooSmall, 4},
        {"one byte over a record", {3, 1, 1, 9}, UnpackStatus::EndsInsideRecord, 6},
        {"two bytes over a record", {3, 1, 1, 9, 9}, UnpackStatus::EndsInsideRecord, 6},
        {"one record too many", {3, 1, 1, 1, 5, 5}, UnpackStatus::TooLarge, 6},
        {"a count-0 record into a small buffer", {0, 5, 5}, UnpackStatus::TooLarge, 0},
        {"too large and truncated", {3, 1, 1, 1, 5, 5, 7}, UnpackStatus::TooLarge, 6},
    };
    for (const Case& c : cases) {
        // Six bytes of room inside a larger block whose tail must stay untouched.
        std::vector<uint8_t> block(6 + 600, 0xEE);
        // Starts at a value no case expects, so a count that was never stored cannot pass for the
        // 0 of the empty pack.
        size_t written = 99;
        UnpackStatus status = unpackPack(c.pack, std::span<uint8_t>(block.data(), 6), &written);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
        // The 600 bytes behind the room outlast the 512 of a count-0 record, so even that overrun
        // would land inside the block and be seen. ASSERT stops at the first changed byte.
        for (size_t i = 6; i < block.size(); ++i) ASSERT_EQ(block[i], 0xEE) << c.what << " wrote past the buffer";
    }
}

TEST(Unpack, PiecesOfAnySizeGiveTheSameResultAsTheWholePack) {
    std::vector<uint8_t> pack;
    // Counts run 1 to 5 eight times over, giving 120 values, which is the 240 bytes of the buffer
    // below.
    for (int i = 0; i < 40; ++i) pack.insert(pack.end(), {static_cast<uint8_t>(i % 5 + 1), static_cast<uint8_t>(i), 0});
    std::vector<uint8_t> whole(240);
    ASSERT_EQ(unpackPack(pack, whole), UnpackStatus::Complete);
    // None of these sizes is a multiple of 3, so pieces end inside records and the unpacker has to
    // carry the partial record into the next feed.
    for (size_t pieceSize : {1u, 2u, 4u, 7u, 64u}) {
        std::vector<uint8_t> raw(whole.size());
        PackUnpacker unpacker;
        unpackerStart(unpacker, raw.data(), raw.size());
        for (size_t at = 0; at < pack.size(); at += pieceSize) {
            // The last piece may be shorter, as with 120 bytes in sevens, where one byte remains;
            // subspan must not be asked for more than is left.
            unpackerFeed(unpacker, std::span<const uint8_t>(pack).subspan(at, std::min(pieceSize, pack.size() - at)));
        }
        EXPECT_EQ(unpackerFinish(unpacker), UnpackStatus::Complete) << pieceSize;
        EXPECT_EQ(raw, whole) << pieceSize;
    }
}

TEST(Unpack, PackerRoundTripsRunsAcrossTheRecordLimit) {
    // Runs of 1, 255, 256, 257 and 600 equal values, and values differing only in the high byte.
    std::vector<uint8_t> raw;
    auto run = [&](int n, uint8_t low, uint8_t high) {
        for (int i = 0; i < n; ++i) raw.insert(raw.end(), {low, high});
    };
    run(1, 1, 0);
    run(255, 2, 0);
    run(256, 2, 1);
    // A count reaches 256 at most, so 257 values need a second record and the 600 below need at
    // least three.
    run(257, 3, 3);
    run(600, 4, 0);
    run(1, 4, 1);
    std::vector<uint8_t> pack = packSheetBytes(raw);
    ASSERT_EQ(pack.size() % 3, 0u);
    std::vector<uint8_t> back(raw.size());
    EXPECT_EQ(unpackPack(pack, back), UnpackStatus::Complete);
    EXPECT_EQ(back, raw);
    // 256 equal values are one record with count 0.
    std::vector<uint8_t> exactly256;
    for (int i = 0; i < 256; ++i) exactly256.insert(exactly256.end(), {9, 8});
    EXPECT_EQ(packSheetBytes(exactly256), (std::vector<uint8_t>{0, 9, 8}));
}

TEST(Unpack, SheetRowsAreStoredBottomFirst) {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount));
    for (int32_t y = 0; y < sheetHeight; ++y) {
        // Neighbouring pixels differ by 31 and neighbouring rows by 17, modulo 256, so a shifted
        // or unflipped row does not match.
        for (int32_t x = 0; x < sheetWidth; ++x)
            sheet[static_cast<size_t>(y) * sheetWidth + x] = (x * 31 + y * 17) & 255;
    }
    std::vector<uint8_t> raw(static_cast<size_t>(sheetByteCount));
    ASSERT_EQ(unpackPack(packSheet(sheet), raw), UnpackStatus::Complete);
    // Sheet row 0 is the last 640 bytes, row 2247 the first 640.
    EXPECT_TRUE(std::equal(sheet.begin(), sheet.begin() + sheetWidth, raw.end() - sheetWidth));
    EXPECT_TRUE(std::equal(sheet.end() - sheetWidth, sheet.end(), raw.begin()));
    // Stored bottom first, row 1000 begins at (2247 - 1000) * 640 = 798080, so its pixel 5 is byte
    // 798085, not 640005 as in the sheet.
    EXPECT_EQ(raw[sheetOffset(5, 1000)], sheet[1000 * sheetWidth + 5]);
}

TEST(Unpack, ProblemTextsNameTheFileAndTheFault) {
    const char* name = "../data/graphics.pak";
    // A complete unpack has no fault to name, so its text is empty.
    EXPECT_EQ(unpackProblemText(name, UnpackStatus::Complete, 10, 10), "");
    EXPECT_EQ(unpackProblemText(name, UnpackStatus::EndsInsideRecord, 6, 10),
              "../data/graphics.pak is truncated: it ends inside a record");
    EXPECT_EQ(unpackProblemText(name, UnpackStatus::TooLarge, 10, 10),
              "../data/graphics.pak is too large: it unpacks to more than 10 bytes");
    EXPECT_EQ(unpackProblemText(name, UnpackStatus::TooSmall, 4, 10),
              "../data/graphics.pak is too small: it unpacks to only 4 of 10 bytes");
}

} // namespace
