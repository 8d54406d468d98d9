// One frame's DriveInput from the key state's two rows.
#include "core/drive_input.h"

#include <cstddef>

DriveInput driveInputOf(const KeyState& keys) {
    DriveInput input;
    for (int32_t i = 0; i < actionSlotCount; ++i) {
        const bool down = keys.down[static_cast<std::size_t>(i)] == -1;
        const bool wasDown = keys.wasDown[static_cast<std::size_t>(i)] == -1;
        if (down) input.held |= 1u << i;
        // Released as wasReleased has it: down before, and now exactly up.
        if (keys.down[static_cast<std::size_t>(i)] == 0 && wasDown) input.released |= 1u << i;
    }
    return input;
}
