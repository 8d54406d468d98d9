// Files relative to the working directory, as raw bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

struct PcFile;

// The error number for something that is there but is no regular file (a pipe, a device, a socket).
inline constexpr int kNotRegularFileError = -1;

// nullptr when the file cannot be opened (a missing file fails). Something that is there but is
// no regular file opens without waiting, and its first read fails (EISDIR, kNotRegularFileError).
PcFile* openForReading(const char* name);
// The system's error number (errno) of the last open that gave nullptr; ENOENT for a missing file.
int lastOpenError();
// The error number of the first read of this file that failed; 0 while none has (an end is no failure).
int readError(PcFile* file);
// An error number of these files in words: the system's text, or "not a regular file".
const char* fileErrorText(int error);
// Opens for writing from its start (created or truncated); nullptr for anything but a regular file.
PcFile* openForWriting(const char* name);
// Length in bytes; the position stays where it was.
int64_t fileLength(PcFile* file);
// Reads or writes up to length bytes at the position; returns how many were moved.
size_t readBytes(PcFile* file, void* data, size_t length);
size_t writeBytes(PcFile* file, const void* data, size_t length);
// Whether the position has reached the end of the file.
bool atEndOfFile(PcFile* file);
// Closes and frees the handle; nullptr is ignored.
void closeFile(PcFile* file);

// Saves a whole file or nothing: a temporary file beside it, locked while it is written, flushed,
// then renamed over it.
bool writeFileWhole(const char* name, const void* data, size_t length);
// Removes the temporaries that writeFileWhole left beside these files when it was stopped half
// way (a kill, a crash); one that another running copy of the program is writing stays.
void clearStaleTemporaries(std::initializer_list<const char*> savedNames);
