// Files relative to the working directory, as raw bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct PcFile;

// nullptr when the file cannot be opened (a missing file fails).
PcFile* openForReading(const char* name);
// Opens for writing from its start (created or truncated).
PcFile* openForWriting(const char* name);
int64_t fileLength(PcFile* file);
size_t readBytes(PcFile* file, void* data, size_t length);
size_t writeBytes(PcFile* file, const void* data, size_t length);
bool atEndOfFile(PcFile* file);
void closeFile(PcFile* file);

// Saves a whole file or nothing: a temporary file beside it, flushed, then renamed over it.
bool writeFileWhole(const char* name, const void* data, size_t length);
