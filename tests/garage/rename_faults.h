// Faults of the C library's rename in the garage tests (the rename itself stands in for the
// library's in this program).
#pragma once

namespace renameFaults {
// The process dies at the rename, between the finished temporary file and the slot.
inline bool dieAtRename = false;
// Renames to a ".damaged" name fail as in a read-only folder.
inline bool keptNamesReadOnly = false;
// Renames onto this name fail as on a full disk (nullptr: none does).
inline const char* failingTarget = nullptr;
} // namespace renameFaults
