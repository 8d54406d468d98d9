/*
 * Sends port reads and writes to the handlers of whichever device claimed the port. One list holds
 * the claims, the board's own devices first, and the machine lock is held while it is searched or
 * changed and while a handler runs.
 */
#include "platform/devices/port_map.h"

#include <mutex>
#include <vector>

#include "platform/devices/cmos_clock.h"
#include "platform/devices/interrupt_controllers.h"
#include "platform/devices/machine_lock.h"
#include "platform/machine.h"

namespace {

struct PortClaim {
    uint16_t first;
    uint16_t last;
    PortReader reader;
    PortWriter writer;
};

std::vector<PortClaim>& claims() {
    // The clock and the interrupt controllers are part of the board, present from the start.
    static std::vector<PortClaim> list{
        {0x20, 0x21, picReadPort, picWritePort},
        {0xA0, 0xA1, picReadPort, picWritePort},
        {0x70, 0x71, cmosReadPort, cmosWritePort},
    };
    return list;
}

const PortClaim* findClaim(uint16_t port) {
    const auto& list = claims();
    // Newest first: a later claim hides an older one on shared ports, and the older one answers
    // again once the later is removed.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (port >= it->first && port <= it->last) return &*it;
    }
    return nullptr;
}

} // namespace

void registerPortDevice(uint16_t first, uint16_t last, PortReader reader, PortWriter writer) {
    std::lock_guard guard(machineLock());
    claims().push_back({first, last, std::move(reader), std::move(writer)});
}

void unregisterPortDevice(uint16_t first) {
    std::lock_guard guard(machineLock());
    std::erase_if(claims(), [first](const PortClaim& claim) { return claim.first == first; });
}

uint8_t inPort(uint16_t port) {
    std::lock_guard guard(machineLock());
    // The pointer leads into the vector, which another thread's registration could move, so the
    // lock covers both lookup and call.
    const PortClaim* claim = findClaim(port);
    if (claim == nullptr || !claim->reader) return 0xFF;
    return claim->reader(port);
}

void outPort(uint16_t port, uint8_t value) {
    std::lock_guard guard(machineLock());
    const PortClaim* claim = findClaim(port);
    if (claim != nullptr && claim->writer) claim->writer(port, value);
}
