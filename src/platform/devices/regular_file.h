// Opening a file to read without ever waiting on it: whatever stands under the name (a pipe
// nobody writes to, a device, a socket), the open returns at once, and only a regular file is kept.
#pragma once
#include <cstdio>

// Opens name to read; the descriptor of a regular file, or -1 with error set: the system's error
// number of a failed open, EISDIR for a folder, kNotRegularFileError for anything else.
int openRegularFile(const char* name, int& error);
// The same as a read-only stream (closing it closes the file); nullptr with error set.
std::FILE* openRegularStream(const char* name, int& error);
