// The scripted keys on the headless PC.
#include "key_script.h"

#include "platform/headless/headless.h"
#include "shell/program_clock.h"

void resetKeys() {
    headless::reset();
    installProgramTick(); // once: the tick survives the machine's reset
}

void tapKeys(const std::vector<int32_t>& scancodes, double delaySeconds) {
    double at = headless::nowSeconds() + delaySeconds + 0.06;
    for (int32_t scancode : scancodes) {
        headless::tapKeyAt(at, scancode, 0.06);
        at += 0.12;
    }
}

double virtualSeconds() { return headless::nowSeconds(); }
