// Between the headless backend's own files.
#pragma once

// Called after a frame has been captured: scripted keys by present count, then one frame time.
void headlessFramePresented();
// Virtual time back to 0, script emptied, frame time and limit back to their defaults.
void headlessResetClock();
