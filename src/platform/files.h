// Files relative to the working directory, as raw bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct PcFile;

// nullptr when the file cannot be opened (a missing file fails).
PcFile* openForReading(const char* name);
// The system's error number (errno) of the last open that gave nullptr; ENOENT for a missing file.
int lastOpenError();
// The error number of the first read of this file that failed; 0 while none has (an end is no failure).
int readError(PcFile* file);
// Opens for writing from its start (created or truncated).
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

// Saves a whole file or nothing: a temporary file beside it, flushed, then renamed over it.
bool writeFileWhole(const char* name, const void* data, size_t length);
