// Stand-ins for the host's free memory and date, so a scripted session can be the same on
// every machine and every day.
#pragma once
#include <cstdint>
#include <optional>
#include "platform/machine.h"

// freeMemoryBytes() gives this instead of the host's figure; nullopt goes back to the host.
void overrideFreeMemory(std::optional<uint64_t> bytes);
// today() gives this instead of the host's date; nullopt goes back to the host.
void overrideToday(std::optional<Date> date);
