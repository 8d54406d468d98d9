#include "platform/devices/machine_lock.h"

std::recursive_mutex& machineLock() {
    // Built on first use: the game installs its tick during static initialisation.
    static std::recursive_mutex lock;
    return lock;
}
