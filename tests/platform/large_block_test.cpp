// Large blocks: zeroed, writable to their last byte and given back, whether huge pages back them or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include "platform/large_block.h"

namespace {

TEST(LargeBlock, BlocksOfEverySizeAreZeroedAndWholeToTheirLastByte) {
    // Below, at and past a huge page, and a size that is no multiple of one.
    for (std::size_t bytes : {std::size_t{0}, std::size_t{100}, std::size_t{2} << 20, (std::size_t{4} << 20) + 3}) {
        auto* block = static_cast<uint8_t*>(allocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        EXPECT_TRUE(std::all_of(block, block + bytes, [](uint8_t b) { return b == 0; })) << bytes;
        std::fill(block, block + bytes, uint8_t{0xA5});
        if (bytes > 0) {
            EXPECT_EQ(block[bytes - 1], 0xA5) << bytes;
        }
        releaseLargeBlock(block, bytes);
    }
}

TEST(LargeBlock, AVectorOnLargeBlocksCopiesGrowsAndCompares) {
    using Words = std::vector<uint32_t, LargeBlockAllocator<uint32_t>>;
    Words words(1 << 20);
    EXPECT_TRUE(std::all_of(words.begin(), words.end(), [](uint32_t w) { return w == 0; }));
    words[12345] = 7;
    Words copy = words;
    EXPECT_EQ(copy, words);
    copy.resize(copy.size() * 2, 9);
    EXPECT_EQ(copy[12345], 7u);
    EXPECT_EQ(copy.back(), 9u);
    copy.assign(words.begin(), words.end());
    EXPECT_EQ(copy, words);
}

} // namespace
