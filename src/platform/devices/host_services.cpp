// Free memory and the date, from the host.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "platform/devices/host_services.h"

namespace {

// A function-local static is built on first call, so an override set during static initialisation
// still finds it ready.
std::optional<uint64_t>& freeMemoryOverride() {
    static std::optional<uint64_t> bytes;
    return bytes;
}

std::optional<Date>& todayOverride() {
    static std::optional<Date> date;
    return date;
}

} // namespace

// With the signal ignored, an oversized write returns an error with errno EFBIG.
void hostStartup() { std::signal(SIGXFSZ, SIG_IGN); }

void overrideFreeMemory(std::optional<uint64_t> bytes) { freeMemoryOverride() = bytes; }
void overrideToday(std::optional<Date> date) { todayOverride() = date; }

uint64_t freeMemoryBytes() {
    if (freeMemoryOverride()) return *freeMemoryOverride();
    // MemAvailable is what a new allocation can actually get; fall back to free pages.
    if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kilobytes = 0;
        // Tells a reading of 0 kB from a missing line, which alone goes on to sysconf.
        bool found = false;
        while (std::fgets(line, sizeof line, info) != nullptr) {
            if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
                found = true;
                break;
            }
        }
        std::fclose(info);
        if (found) return static_cast<uint64_t>(kilobytes) * 1024;
    }
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which the unsigned casts below would turn into a huge size.
    if (pages < 0 || pageSize < 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

double processorSeconds() {
    timespec used{};
    // The fallback counts elapsed time from an arbitrary start, so only differences between two
    // calls mean anything then.
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) ::clock_gettime(CLOCK_MONOTONIC, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

Date today() {
    if (todayOverride()) return *todayOverride();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900: 0, 15, 95 becomes 1, 15, 1995.
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}
