/*
 * Runs one background thread that calls serviceTicks and sleeps a millisecond in turn, until
 * stopTickThread clears the shared flag and joins it.
 */
#include "platform/sdl/tick_thread.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/devices/backend.h"
#include "platform/devices/interrupts.h"

namespace {

struct TickThread {
    std::atomic<bool> running{false};
    std::thread worker;
};

TickThread& tickThread() {
    static TickThread state;
    return state;
}

} // namespace

void startTickThread() {
    TickThread& state = tickThread();
    // A second start returns here, since assigning over a running std::thread would end the
    // program.
    if (state.running.exchange(true)) return;
    state.worker = std::thread([&state] {
        while (state.running.load()) {
            serviceTicks(backendNowNanos());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void stopTickThread() {
    TickThread& state = tickThread();
    if (!state.running.exchange(false)) return;
    // The flag is cleared first, or this join would never return.
    if (state.worker.joinable()) state.worker.join();
}
