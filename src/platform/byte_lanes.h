// Sixteen bytes side by side, for the drawing code that works on rows of palette pixels. GCC's
// vector extensions, which both native compilers and the browser's take.
#pragma once
#include <cstdint>
#include <cstring>

using ByteLanes = uint8_t __attribute__((vector_size(16)));

// The sixteen bytes at `bytes`, which need no alignment.
inline ByteLanes loadLanes(const uint8_t* bytes) {
    ByteLanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    return lanes;
}

inline void storeLanes(uint8_t* bytes, ByteLanes lanes) { std::memcpy(bytes, &lanes, sizeof lanes); }

// The value in every lane.
inline ByteLanes splatLanes(uint8_t value) {
    ByteLanes lanes;
    for (int32_t lane = 0; lane < 16; ++lane) lanes[lane] = value;
    return lanes;
}

// All ones in the lanes whose bits are not 0, else 0.
inline ByteLanes whereSet(ByteLanes bits) { return reinterpret_cast<ByteLanes>(bits != 0); }

// All ones in the lanes where a and b hold the same byte, else 0.
inline ByteLanes whereEqual(ByteLanes a, ByteLanes b) { return reinterpret_cast<ByteLanes>(a == b); }

// yes in the lanes where mask is all ones, no where it is 0.
inline ByteLanes chooseLanes(ByteLanes mask, ByteLanes yes, ByteLanes no) { return (yes & mask) | (no & ~mask); }

// The source's bytes, but the target's wherever the source byte is 0: a transparent put.
inline ByteLanes overlayLanes(ByteLanes source, ByteLanes target) {
    return source | (target & reinterpret_cast<ByteLanes>(source == 0));
}
