#include "render/view_frame.h"

#include <cstring>

#include "render/floor_sky.h"
#include "core/random_table.h"
#include "core/session_state.h"
#include "core/settings.h"

ViewFrame currentViewFrame() {
    ViewFrame frame;
    frame.day = settings.daytime != 0;
    frame.lowDetail = settings.lowDetail != 0;
    frame.plane = frame.day ? 2 : 1;
    frame.pickupColour = pickupFlashColour(session);
    // coin(2i, -i) reads entry (6i - 5i) AND 255 = i. The entries change only when the table is
    // seeded, so the coins are worked out again only when they differ from the last ones seen.
    static std::array<float, 256> coinsFrom{};
    static std::array<uint8_t, 256> coins{};
    static bool made = false;
    if (!made || std::memcmp(coinsFrom.data(), randomTable.entries.data(), sizeof coinsFrom) != 0) {
        for (int32_t i = 0; i < 256; ++i) coins[static_cast<size_t>(i)] = coin(randomTable, 2 * i, -i);
        std::memcpy(coinsFrom.data(), randomTable.entries.data(), sizeof coinsFrom);
        made = true;
    }
    frame.coins = coins;
    return frame;
}
