// Files relative to the working directory, on the host's C library.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/devices/regular_file.h"

struct PcFile {
    std::FILE* stream = nullptr;
    int readError = 0;
    // Something that is no regular file is never opened (stream stays nullptr): why its reads fail.
    int unreadable = 0;
};

namespace {

thread_local int openError = 0;

} // namespace

PcFile* openForReading(const char* name) {
    if (name == nullptr) return nullptr;
    int error = 0;
    std::FILE* stream = openRegularStream(name, error);
    if (stream != nullptr) return new PcFile{stream};
    // A folder, a pipe, a device or a socket is there, so it is no missing file: it goes the way
    // of a file that cannot be read, as a folder always did (its first read failed).
    if (error == EISDIR || error == kNotRegularFileError) return new PcFile{nullptr, 0, error};
    openError = error;
    return nullptr;
}

int lastOpenError() { return openError; }

int readError(PcFile* file) { return file == nullptr ? 0 : file->readError; }

const char* fileErrorText(int error) {
    return error == kNotRegularFileError ? "not a regular file" : std::strerror(error);
}

PcFile* openForWriting(const char* name) {
    if (name == nullptr) return nullptr;
    // Without waiting for a reader of a pipe; then only a regular file is written to.
    const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        openError = errno != 0 ? errno : EIO;
        return nullptr;
    }
    struct stat opened {};
    std::FILE* stream = nullptr;
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode)) {
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        stream = ::fdopen(descriptor, "wb");
    }
    if (stream == nullptr) {
        openError = S_ISREG(opened.st_mode) ? (errno != 0 ? errno : EIO) : kNotRegularFileError;
        ::close(descriptor);
        return nullptr;
    }
    return new PcFile{stream};
}

int64_t fileLength(PcFile* file) {
    if (file == nullptr || file->stream == nullptr) return 0;
    long here = std::ftell(file->stream);
    if (here < 0 || std::fseek(file->stream, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(file->stream);
    std::fseek(file->stream, here, SEEK_SET);
    return length < 0 ? 0 : length;
}

size_t readBytes(PcFile* file, void* data, size_t length) {
    if (file == nullptr || data == nullptr) return 0;
    if (file->stream == nullptr) {
        // What stands there is no regular file and was never opened: no read can succeed.
        if (file->readError == 0 && length > 0) file->readError = file->unreadable;
        return 0;
    }
    errno = 0;
    size_t got = std::fread(data, 1, length, file->stream);
    // A bad sector fails with EIO.
    if (got < length && std::ferror(file->stream) && file->readError == 0) file->readError = errno != 0 ? errno : EIO;
    return got;
}

size_t writeBytes(PcFile* file, const void* data, size_t length) {
    if (file == nullptr || file->stream == nullptr || data == nullptr) return 0;
    return std::fwrite(data, 1, length, file->stream);
}

// True once the position has reached the length, before any read has run into the end.
bool atEndOfFile(PcFile* file) {
    if (file == nullptr || file->stream == nullptr) return true;
    long here = std::ftell(file->stream);
    return here < 0 || here >= fileLength(file);
}

void closeFile(PcFile* file) {
    if (file == nullptr) return;
    if (file->stream != nullptr) std::fclose(file->stream);
    delete file;
}
