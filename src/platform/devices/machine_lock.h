// One lock for the emulated machine: port accesses, vectors and the tick delivery take it,
// so a tick source on another thread never interleaves with the game's port sequence.
#pragma once
#include <mutex>

std::recursive_mutex& machineLock();
