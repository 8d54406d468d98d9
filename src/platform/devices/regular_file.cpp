#include "platform/devices/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

// Why something under a name that is not a regular file cannot be read.
int kindError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : kNotRegularFileError; }

} // namespace

int openRegularFile(const char* name, int& error) {
    error = 0;
    if (name == nullptr) {
        error = ENOENT;
        return -1;
    }
    // A plain open of a pipe waits for a writer, and one of a device may wait for the device:
    // the open must not block, and the kind of file is asked of the open file itself, so that
    // nothing can be put in its place between the look and the open.
    const int descriptor = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno != 0 ? errno : EIO;
        // A socket cannot be opened at all (ENXIO): it is still something that is no file.
        struct stat found {};
        if (::stat(name, &found) == 0 && !S_ISREG(found.st_mode)) error = kindError(found.st_mode);
        return -1;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        error = errno != 0 ? errno : EIO;
        ::close(descriptor);
        return -1;
    }
    if (!S_ISREG(opened.st_mode)) {
        error = kindError(opened.st_mode);
        ::close(descriptor);
        return -1;
    }
    // Reads of a regular file never wait anyway; without the flag they also never fail for it.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}

std::FILE* openRegularStream(const char* name, int& error) {
    const int descriptor = openRegularFile(name, error);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = ::fdopen(descriptor, "rb");
    if (stream == nullptr) {
        error = errno != 0 ? errno : EIO;
        ::close(descriptor);
    }
    return stream;
}
