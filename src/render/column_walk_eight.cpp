#include "render/column_walk_eight.h"

#include <immintrin.h>
#include "render/column_lanes.h"

namespace {

// What a walk of eight lanes asks of AVX2's vectors: the lanes' sign bits at once, and the eight
// cells in one gather. The compiler's own bit cast, not std::bit_cast: a call to a function
// made for other vectors may not pass these.
struct EightLanes {
    static constexpr int32_t laneCount = 8;
    using Floats = columnlanes::Floats8;
    using Ints = columnlanes::Ints8;
    using Words = columnlanes::Words8;

    [[gnu::target("avx2")]] static int32_t laneBits(const Ints& mask) {
        return _mm256_movemask_ps(__builtin_bit_cast(__m256, mask));
    }
    [[gnu::target("avx2")]] static bool anyLane(const Ints& mask) {
        return _mm256_movemask_ps(__builtin_bit_cast(__m256, mask)) != 0;
    }
    [[gnu::target("avx2")]] static void gather(const uint32_t* words, const Words& index, Words& found) {
        const auto* base = reinterpret_cast<const int*>(words);
        found = __builtin_bit_cast(Words, _mm256_i32gather_epi32(base, __builtin_bit_cast(__m256i, index), 4));
    }
};

} // namespace

bool processorHasEightLanes() { return __builtin_cpu_supports("avx2") != 0; }

// The whole walk is taken into this one function, so that every step of it is made of AVX2's
// instructions (without fused multiply-adds: each product is rounded before its sum, as in
// the four lanes and the single walk).
[[gnu::target("avx2"), gnu::flatten]] void walkColumnsInEightLanes(const std::vector<Ray>& rays,
                                                                   const std::vector<int32_t>& columns,
                                                                   const CityMap& city, const ViewWindow& window,
                                                                   ColumnHits& hits) {
    columnlanes::LaneWalk<EightLanes>::walk(rays, columns, city, window, hits);
}
