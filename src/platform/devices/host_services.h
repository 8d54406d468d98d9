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
// The host's part of both backends' start-up: a file-size limit (ulimit -f) makes a write fail
// through its normal path instead of ending the program with SIGXFSZ in the middle of a save.
void hostStartup();
