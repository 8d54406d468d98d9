// Saving a file whole or not at all, through a temporary beside it that its writer holds locked:
// two copies of the game in one folder never write into each other's temporary, and the one left
// by a copy that was killed half way is known as stale because nobody holds it.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/devices/saved_files.h"
#include "platform/files.h"

namespace {

// Another copy writing the same file holds its temporary for a write and a flush; one that holds
// it far longer (stopped, or on a stalled disk) fails this save rather than the game waiting on it.
constexpr int kLockAttempts = 200;
constexpr auto kLockRetry = std::chrono::milliseconds(10);

std::string temporaryName(const char* name) { return std::string(name) + ".tmp"; }

// Whether the name still stands for the open file: a rename or a removal by whoever held the lock
// before may have taken it away, and a lock on a file no longer under the name protects nothing.
bool stillNamed(int descriptor, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The temporary, created if need be and locked for this writer alone; -1 when it cannot be had.
// It is opened without following a link and without waiting on a pipe, and only a regular file
// is written: whatever else stands there is left alone and the save fails.
int lockTemporary(const std::string& temporary) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0) return -1;
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            return -1;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(descriptor, temporary)) {
                ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
                return descriptor;
            }
            ::close(descriptor);
            continue; // renamed or cleared by the copy that held it: a new one is made at once
        }
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        ::close(descriptor);
        if (!held) return -1;
        std::this_thread::sleep_for(kLockRetry);
    }
    return -1;
}

bool writeAll(int descriptor, const void* data, size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool writeFileWhole(const char* name, const void* data, size_t length) {
    if (name == nullptr || (data == nullptr && length > 0)) return false;
    const std::string temporary = temporaryName(name);
    const int descriptor = lockTemporary(temporary);
    if (descriptor < 0) return false;
    // Only now, with the lock held, may what an earlier writer left in it go.
    bool written = ::ftruncate(descriptor, 0) == 0;
    written = written && (length == 0 || writeAll(descriptor, data, length));
    written = written && ::fsync(descriptor) == 0;
    // The old file stays as it was unless the new one is complete on disk. The rename happens
    // under the lock, so that nobody takes the temporary for stale while it is still wanted.
    const bool saved = written && std::rename(temporary.c_str(), name) == 0;
    if (!saved) ::unlink(temporary.c_str());
    // After the flush a close has nothing left to lose: the lock goes with it.
    ::close(descriptor);
    if (!saved) return false;
    notifyFileSaved(name);
    return true;
}

void clearStaleTemporaries(std::initializer_list<const char*> savedNames) {
    for (const char* name : savedNames) {
        if (name == nullptr) continue;
        const std::string temporary = temporaryName(name);
        const int descriptor = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat opened {};
        // Only a regular file can be one of ours; a writer holds the lock until its rename.
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(descriptor, temporary)) {
            ::unlink(temporary.c_str());
        }
        ::close(descriptor);
    }
}
