// Files relative to the working directory, on the host's C library.
#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "platform/devices/saved_files.h"

struct PcFile {
    std::FILE* stream = nullptr;
    int readError = 0;
};

namespace {

thread_local int openError = 0;

PcFile* wrap(std::FILE* stream) {
    if (stream == nullptr) {
        openError = errno != 0 ? errno : EIO;
        return nullptr;
    }
    return new PcFile{stream};
}

} // namespace

PcFile* openForReading(const char* name) {
    if (name == nullptr) return nullptr;
    errno = 0;
    return wrap(std::fopen(name, "rb"));
}

int lastOpenError() { return openError; }

int readError(PcFile* file) { return file == nullptr ? 0 : file->readError; }

PcFile* openForWriting(const char* name) {
    if (name == nullptr) return nullptr;
    errno = 0;
    return wrap(std::fopen(name, "wb"));
}

int64_t fileLength(PcFile* file) {
    if (file == nullptr) return 0;
    long here = std::ftell(file->stream);
    if (here < 0 || std::fseek(file->stream, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(file->stream);
    std::fseek(file->stream, here, SEEK_SET);
    return length < 0 ? 0 : length;
}

size_t readBytes(PcFile* file, void* data, size_t length) {
    if (file == nullptr || data == nullptr) return 0;
    errno = 0;
    size_t got = std::fread(data, 1, length, file->stream);
    // A directory opens like a file and fails on its first read (EISDIR); a bad sector fails with EIO.
    if (got < length && std::ferror(file->stream) && file->readError == 0) file->readError = errno != 0 ? errno : EIO;
    return got;
}

size_t writeBytes(PcFile* file, const void* data, size_t length) {
    if (file == nullptr || data == nullptr) return 0;
    return std::fwrite(data, 1, length, file->stream);
}

// True once the position has reached the length, before any read has run into the end.
bool atEndOfFile(PcFile* file) {
    if (file == nullptr) return true;
    long here = std::ftell(file->stream);
    return here < 0 || here >= fileLength(file);
}

void closeFile(PcFile* file) {
    if (file == nullptr) return;
    std::fclose(file->stream);
    delete file;
}

bool writeFileWhole(const char* name, const void* data, size_t length) {
    if (name == nullptr || (data == nullptr && length > 0)) return false;
    std::string temporary = std::string(name) + ".tmp";
    std::FILE* stream = std::fopen(temporary.c_str(), "wb");
    if (stream == nullptr) return false;
    bool written = length == 0 || std::fwrite(data, 1, length, stream) == length;
    written = std::fflush(stream) == 0 && written;
    written = ::fsync(::fileno(stream)) == 0 && written;
    written = std::fclose(stream) == 0 && written;
    // The old file stays as it was unless the new one is complete on disk.
    if (!written || std::rename(temporary.c_str(), name) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    notifyFileSaved(name);
    return true;
}
