// What the host-independent devices need from whichever backend is linked in. Each backend
// (headless, SDL) defines these; both are linked as object libraries, so the devices can call
// them without a cycle between static libraries.
#pragma once
#include <cstdint>

// Host (or virtual) time in nanoseconds, monotonic, near 0 at start.
int64_t backendNowNanos();
// The visible page was replaced as a whole (a full-screen put or a VGA-window copy).
void backendPagePresented();
// Something on the visible page or the text console changed; show it when convenient.
void backendPageTouched();
// The screen mode changed (text, 320x200 or another size).
void backendModeChanged();
