/*
 * Gathers one frame's drawing settings from its scene, and reworks the 256 coins only when the
 * random table's bytes differ from the copy kept at the last making.
 */
#include "render/view_frame.h"

#include <cstring>

ViewFrame viewFrameOf(const ViewScene& scene) {
    ViewFrame frame;
    frame.day = scene.day;
    frame.lowDetail = scene.lowDetail;
    frame.plane = frame.day ? 2 : 1;
    frame.pickupColour = scene.pickupColour;
    frame.coins = scene.coins;
    return frame;
}

const std::array<uint8_t, 256>& frameCoins(FrameCoins& cache, const RandomTable& table) {
    // coin(2i, -i) reads entry (6i - 5i) AND 255 = i.
    if (!cache.made || std::memcmp(cache.madeFrom.data(), table.entries.data(), sizeof cache.madeFrom) != 0) {
        for (int32_t i = 0; i < 256; ++i) cache.coins[static_cast<size_t>(i)] = coin(table, 2 * i, -i);
        std::memcpy(cache.madeFrom.data(), table.entries.data(), sizeof cache.madeFrom);
        cache.made = true;
    }
    // The reference points into the cache, so a later remake changes the coins under whoever still
    // holds it.
    return cache.coins;
}
