#include "render/view_frame.h"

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
    // coin(2i, -i) reads entry (6i - 5i) AND 255 = i.
    for (int32_t i = 0; i < 256; ++i) frame.coins[static_cast<size_t>(i)] = coin(randomTable, 2 * i, -i);
    return frame;
}
