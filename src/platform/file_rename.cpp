#include "platform/file_rename.h"
#include <cstdio>

bool renameFile(const char* from, const char* to) { return std::rename(from, to) == 0; }
